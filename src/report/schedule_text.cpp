#include "report/schedule_text.h"

#include <string_view>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/thousandths.h"

namespace loan {
namespace {

std::string_view fixed_reason(no_schedule reason) {
    switch (reason) {
        case no_schedule::term_not_held:
            return "a term has more digits or a wider exponent than the schedule holds exactly";
        case no_schedule::no_periods:
            return "the number of payments is not above zero";
        case no_schedule::payment_not_finite:
            return "the payment is not a finite number";
        case no_schedule::rate_below_minus_one:
            return "the rate of a period is below -100 %";
        case no_schedule::too_many_periods:
            return "there would be more than 100000 payments";
        case no_schedule::figure_too_large:
            return "a figure would reach 10^15 in magnitude";
        case no_schedule::none:
        case no_schedule::not_paying_off:
            break;
    }
    return {};
}

void add_thousandths(reason_text& text, std::int64_t value) {
    char chars[thousandths_text_size];
    text.add({chars, static_cast<std::size_t>(put_thousandths(chars, value) - chars)});
}

}  // namespace

reason_text no_schedule_text(const schedule_summary& summary) {
    reason_text text;
    if (summary.reason != no_schedule::not_paying_off) {
        text.add(fixed_reason(summary.reason));
        return text;
    }
    char digits[12];
    char* const end = digits + sizeof digits;
    text.add("period ");
    const char* const begin = put_period_before(end, summary.stalled.period);
    text.add({begin, static_cast<std::size_t>(end - begin)});
    text.add("'s payment of ");
    add_thousandths(text, summary.stalled.payment);
    text.add(" does not reduce the balance: its interest is ");
    add_thousandths(text, summary.stalled.interest);
    return text;
}

char* put_period_before(char* end, std::int32_t period) {
    return put_decimal_before(end, static_cast<std::uint32_t>(period));
}

}  // namespace loan
