// The schedule's texts shared by its table and its CSV: why there is none, and a period's
// number.
#pragma once

#include <cstdint>
#include <string_view>

#include "arithmetic/schedule.h"

namespace loan {

// The reason there is no schedule, as a sentence without a capital or a line end, such as
// "the payment is not a finite number"; empty for none.
std::string_view no_schedule_text(no_schedule reason);

// Writes the decimal digits of a period number (at least 0) so that they end just before
// `end`; returns where they begin.
char* put_period_before(char* end, std::int32_t period);

}  // namespace loan
