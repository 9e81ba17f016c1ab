// The power r^n of the repayment calculation, in the extended format, with the range and
// domain rules of the C library's pow: each such case is reported and a substitute used.
#pragma once

#include <functional>

#include "extended.h"

namespace loan {

// Receives one range or domain report: the function's name ("pow") and the kind of error
// ("DOMAIN" or "OVERFLOW").
using math_error_sink = std::function<void(const char* function, const char* kind)>;

// r raised to the power n. The full extended range holds for a whole n from -127 to 127;
// otherwise the range is that of double precision.
extended checked_pow(extended r, extended n, const math_error_sink& report);

}  // namespace loan
