// The correctly rounded power of two single-precision values in the 64-bit-significand extended
// format, by integer arithmetic alone (the same bits on every host), and the side of the double
// range on which n ln|r| lies.
#pragma once

#include "arithmetic/extended_layout.h"

namespace loan {

// r^n rounded once to the extended format, to nearest with ties to even, subnormal results and
// underflow to zero or overflow to infinity included. For r and n finite and non-zero, |r| != 1,
// r < 0 only with a whole n, and |n log2|r|| below 2^15 (as a whole n from -127 to 127, or the
// double range rule, ensure).
extended_fields rounded_power(float r, float n);

// Where n ln|r| lies against the double range: 1 at 709.78125 or more, -1 at -709.78125 or less,
// 0 between. For r and n finite and non-zero, |r| != 1.
int double_range_side(float r, float n);

}  // namespace loan
