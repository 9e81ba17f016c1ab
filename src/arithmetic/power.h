// The power r^n of the repayment calculation, in an extended format (long double or
// soft_extended), with the range and domain rules of the C library's pow: each such case is
// reported and a substitute used.
#pragma once

#include "common/function_ref.h"

namespace loan {

// Receives one range or domain report: the function's name ("pow") and the kind of error
// ("DOMAIN" or "OVERFLOW").
using math_error_sink = function_ref<void(const char* function, const char* kind)>;

// The stored single-precision r raised to the stored n, widened exactly: the exact power rounded
// once to the extended format (rounded_power), the same bits in both formats and on every host.
// The full extended range holds for a whole n from -127 to 127; otherwise the range is that of
// double precision. Special operands (not-a-number, infinities, zeros) give what the C library's
// pow gives for them.
template <class Extended>
Extended checked_pow(float r, float n, const math_error_sink& report);

}  // namespace loan
