#include "schedule_text.h"

namespace loan {

std::string_view no_schedule_text(no_schedule reason) {
    switch (reason) {
        case no_schedule::no_periods:
            return "the number of payments is not above zero";
        case no_schedule::payment_not_finite:
            return "the payment is not a finite number";
        case no_schedule::too_many_periods:
            return "there would be more than 100000 payments";
        case no_schedule::figure_too_large:
            return "a figure would reach 10^15 in magnitude";
        case no_schedule::none:
            break;
    }
    return {};
}

char* put_period_before(char* end, std::int32_t period) {
    auto rest = static_cast<std::uint32_t>(period);
    do {
        *--end = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return end;
}

}  // namespace loan
