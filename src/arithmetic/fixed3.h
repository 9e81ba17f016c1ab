// The report's number conversion: a single-precision value in fixed point with exactly three
// decimals, rounded to nearest with exact halves to even, at most 18 significant digits.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// The longest text: a sign, 39 digits, the point and three decimals.
inline constexpr std::size_t fixed3_longest = 44;

// "%.3f" of the value widened to double, with these rules: a set sign bit always gives a
// leading minus (-0.000 included); from 10^18 up, the first 18 significant digits, rounded to
// nearest, then zeros up to the point; not-a-number and infinity as +NAN, -NAN, +INF, -INF.
// Written at `at`, which has room for fixed3_longest chars; returns the end of the text.
char* put_fixed3(char* at, float value);

// The same text held in place (no allocation).
struct fixed3_text {
    char chars[fixed3_longest];
    std::size_t size;

    std::string_view view() const { return {chars, size}; }
};
fixed3_text format_fixed3(float value);

}  // namespace loan
