// The arithmetic format of every intermediate result between two single-precision stores:
// 64-bit significand, 15-bit exponent, round to nearest with ties to even.
#pragma once

#include <limits>

namespace loan {

using extended = long double;

static_assert(std::numeric_limits<extended>::digits == 64 &&
                  std::numeric_limits<extended>::max_exponent == 16384,
              "loan needs long double to be the 64-bit-significand extended format (x86); "
              "this host's long double is another format and would print other figures");

}  // namespace loan
