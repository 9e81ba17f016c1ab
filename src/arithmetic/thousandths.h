// Amounts as whole numbers of thousandths: a single-precision value rounded to thousandths
// exactly, and the text of such a number with three decimals.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"

namespace loan {

// The longest text put_thousandths writes: a sign, 19 digits, the point and three decimals.
inline constexpr std::size_t thousandths_text_size = 24;

// value x 1000, rounded to nearest with exact halves to even, into `result`, when value is
// finite and the rounded magnitude is below `limit` (at most 2^62); false otherwise, and
// `result` is left as it was. A negative value that rounds to zero gives 0.
inline bool thousandths_of(float value, std::int64_t limit, std::int64_t& result) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));
    if (fields.biased_exponent == single_max_biased) {
        return false;
    }
    // |value| x 1000 = significand x 1000 x 2^exponent exactly, the product below 2^34.
    const std::uint64_t scaled = std::uint64_t{single_significand(fields)} * 1000;
    const int exponent = single_unit_exponent(fields.biased_exponent);
    std::uint64_t rounded = 0;
    if (exponent >= 0) {
        // A whole number; from 2^30 times on (a product of at least 2^32.9) it is beyond every
        // limit, and below that it fits 64 bits.
        if (exponent >= 30) {
            return false;
        }
        rounded = scaled << exponent;
    } else if (exponent > -35) {
        // Below that, the product is under half of the unit and rounds to zero.
        const int shift = -exponent;
        rounded = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        if (rounds_up_half_even(rest, std::uint64_t{1} << (shift - 1), (rounded & 1) != 0)) {
            ++rounded;
        }
    }
    if (rounded >= static_cast<std::uint64_t>(limit)) {
        return false;
    }
    const auto whole = static_cast<std::int64_t>(rounded);
    result = fields.negative ? -whole : whole;
    return true;
}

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
