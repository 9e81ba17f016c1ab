// The arithmetic format of every intermediate result between two single-precision stores:
// 64-bit significand, 15-bit exponent, round to nearest with ties to even. The hardware's
// long double where it is exactly that format (x86), the software one everywhere else or where
// LOAN_SOFT_EXTENDED is defined (with any value: CMake defines it only when the option is on).
#pragma once

#include <limits>

#include "arithmetic/soft_extended.h"

namespace loan {

inline constexpr bool long_double_is_extended =
    std::numeric_limits<long double>::digits == 64 &&
    std::numeric_limits<long double>::max_exponent == 16384 &&
    std::numeric_limits<long double>::min_exponent == -16381;

#if defined(LOAN_SOFT_EXTENDED)
using extended = soft_extended;
#else
static_assert(long_double_is_extended,
              "this host's long double is not the 64-bit-significand extended format and would "
              "print other figures: configure with -DLOAN_SOFT_EXTENDED=ON");
using extended = long double;
#endif

}  // namespace loan
