// The schedule's texts shared by its table and its CSV: why there is none, and a period's
// number.
#pragma once

#include <cstdint>
#include <string_view>

#include "arithmetic/schedule.h"
#include "arithmetic/thousandths.h"
#include "streams/fixed_text.h"

namespace loan {

// The longest figure of a schedule, "-999999999999999.999", and the longest period number.
inline constexpr std::size_t longest_figure = thousandths_length(1 - schedule_figure_limit);
inline constexpr std::size_t longest_period = thousandths_length(schedule_max_periods) - 4;

// The longest reason: the one of a period that does not bring the balance nearer 0, with its
// number and two figures.
using reason_text = fixed_text<128>;

// The reason there is no schedule, as a sentence without a capital or a line end, such as
// "the payment is not a finite number", or "period 1's payment of 833.333 does not reduce the
// balance: its interest is 833.333"; empty for none.
reason_text no_schedule_text(const schedule_summary& summary);

// Why there is no schedule by years for a loan that has one by periods.
inline constexpr std::string_view not_whole_years_text =
    "the number of payments each year is not a whole number";

// The first column's name: "period", or "year" for a schedule by years.
constexpr std::string_view first_column(schedule_grouping grouping) {
    return grouping == schedule_grouping::years ? "year" : "period";
}

// Whether a schedule by years is asked for a loan with a schedule whose PER_YEAR is not whole.
constexpr bool years_not_whole(const schedule_plan& plan, schedule_grouping grouping) {
    return grouping == schedule_grouping::years && plan.reason == no_schedule::none &&
           plan.per_year == 0;
}

// Writes the decimal digits of a period number (at least 0) so that they end just before
// `end`; returns where they begin.
char* put_period_before(char* end, std::int32_t period);

}  // namespace loan
