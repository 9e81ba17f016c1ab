// Amounts as whole numbers of thousandths: a single-precision value rounded to thousandths
// exactly, and the text of such a number with three decimals.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arithmetic/decimal_digits.h"

namespace loan {

// The longest text put_thousandths writes: a sign, 19 digits, the point and three decimals.
inline constexpr std::size_t thousandths_text_size = 24;

// value x 1000, rounded to nearest with exact halves to even, into `result`, when value is
// finite and the rounded magnitude is below `limit` (at most 2^62); false otherwise, and
// `result` is left as it was. A negative value that rounds to zero gives 0.
bool thousandths_of(float value, std::int64_t limit, std::int64_t& result);

// Writes value / 1000 at `at` with exactly three decimals, a leading '-' when it is negative,
// no blank and no grouping; returns the end of the text.
char* put_thousandths(char* at, std::int64_t value);

// The same text written so that it ends just before `end`; returns where it begins.
char* put_thousandths_before(char* end, std::int64_t value);

// The length of the text put_thousandths writes for `value`.
constexpr std::size_t thousandths_length(std::int64_t value) {
    const std::uint64_t rest =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return (value < 0 ? 1U : 0U) + static_cast<std::size_t>(decimal_length(rest / 1000)) + 4;
}

}  // namespace loan
