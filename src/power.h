// The power r^n of the repayment calculation, in an extended format (long double or
// soft_extended), with the range and domain rules of the C library's pow: each such case is
// reported and a substitute used.
#pragma once

#include <functional>

namespace loan {

// Receives one range or domain report: the function's name ("pow") and the kind of error
// ("DOMAIN" or "OVERFLOW").
using math_error_sink = std::function<void(const char* function, const char* kind)>;

// The stored single-precision r raised to the stored n, widened exactly. The full extended
// range holds for a whole n from -127 to 127; otherwise the range is that of double precision.
// For long double the power is the host's powl; for soft_extended it is repeated squaring for a
// whole n from -127 to 127 (1 / the result for a negative n) and the host's double pow otherwise.
template <class Extended>
Extended checked_pow(float r, float n, const math_error_sink& report);

}  // namespace loan
