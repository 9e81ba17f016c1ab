// How a loan is reported, asked for once on the command line and carried whole to each report:
// the three report lines alone, or with the schedule after them as a table, or the schedule
// alone as CSV; by periods or by years; with extra payments and the lines of what they change;
// or, for the term of a payment, that payment in place of the years.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arithmetic/schedule.h"

namespace loan {

enum class schedule_form { none, table, csv };

// The most periods with an extra payment of their own.
inline constexpr std::size_t most_single_extras = 64;

struct report_request {
    schedule_form schedule = schedule_form::none;
    schedule_grouping grouping = schedule_grouping::periods;
    // The extras: in every period, and in single periods, in increasing order of period, each
    // period's summed (thousandths).
    std::int64_t extra_every = 0;
    extra_payment single_extras[most_single_extras] = {};
    std::size_t single_extra_count = 0;
    bool extras_given = false;  // an extra was asked for, even one of 0
    // The term of a payment: the payment of each period (thousandths), when by_payment.
    bool by_payment = false;
    std::int64_t payment = 0;

    // Whether the report says what the extras change: when any is asked for.
    bool has_extras() const { return extras_given; }
    schedule_extras extras() const { return {extra_every, {single_extras, single_extra_count}}; }
};

// Adds an extra of `amount` thousandths in every period (`period` 0) or in one: added, or
// nothing added when a period's extras together would reach schedule_figure_limit (too_large)
// or there is no room for another single period (too_many).
enum class extra_added { added, too_large, too_many };
extra_added add_extra(report_request& request, std::int32_t period, std::int64_t amount);

}  // namespace loan
