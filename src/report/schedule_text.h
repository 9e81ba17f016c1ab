// The schedule's texts shared by its table and its CSV: why there is none, and a period's
// number.
#pragma once

#include <cstdint>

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

// Writes the decimal digits of a period number (at least 0) so that they end just before
// `end`; returns where they begin.
char* put_period_before(char* end, std::int32_t period);

}  // namespace loan
