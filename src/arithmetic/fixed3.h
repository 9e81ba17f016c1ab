// The report's number conversion: a single-precision value in fixed point with exactly three
// decimals, rounded to nearest with exact halves to even, at most 18 significant digits.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// The text of one converted value, held in place (no allocation): at most a sign, 39 digits,
// the point and three decimals.
struct fixed3_text {
    char chars[48];
    std::size_t size;

    std::string_view view() const { return {chars, size}; }
};

// "%.3f" of the value widened to double, with these rules: a set sign bit always gives a
// leading minus (-0.000 included); from 10^18 up, the first 18 significant digits, rounded to
// nearest, then zeros up to the point; not-a-number and infinity as +NAN, -NAN, +INF, -INF.
fixed3_text format_fixed3(float value);

}  // namespace loan
