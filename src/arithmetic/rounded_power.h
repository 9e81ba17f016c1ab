// The correctly rounded power of two single-precision values in the 64-bit-significand extended
// format, by integer arithmetic alone (the same bits on every host), and the side of the double
// range on which n ln|r| lies.
#pragma once

#include "arithmetic/extended_layout.h"

namespace loan {

// Which range rule applies before the power: none beyond the extended format's own (for a whole
// n from -127 to 127), or that of double precision on n ln|r|.
enum class range_rule { extended, double_range };

// The power under its range rule: side is where n ln|r| lies against the double range, 1 at
// 709.78125 or more, -1 at -709.78125 or less, 0 between (always 0 under the extended rule);
// when it is 0, value is r^n rounded once to the extended format, to nearest with ties to even,
// subnormal results and underflow to zero or overflow to infinity included.
struct ranged_power {
    int side;
    extended_fields value;
};

// For r and n finite and non-zero, |r| != 1, r < 0 only with a whole n, and under the extended
// rule a whole n from -127 to 127.
ranged_power rounded_power(float r, float n, range_rule rule);

}  // namespace loan
