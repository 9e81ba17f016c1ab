// The float nearest to a decimal of up to 19 significant digits, w 10^q, from one or two 64-bit
// products of w with a 128-bit power of five: exact for q >= 0, and for q < 0 decided wherever
// the products' error bound leaves no midpoint between two floats in reach, or the value is a
// binary fraction; otherwise the two floats between which the nearest lies.
#pragma once

#include <cstdint>

namespace loan {

// The encoding of a positive float. When `decided` it is the nearest to w 10^q; otherwise the
// nearest is it or the next float up, as w 10^q lies below, above or at their midpoint, which
// is within 2^-100 of w 10^q relatively.
struct short_decimal_result {
    std::uint32_t bits;
    bool decided;
};

// The exponents the powers of five cover: w 10^q, for every w from 1 to 10^19, is below half
// the smallest subnormal when q < -64, and above the largest float when q > 38.
inline constexpr int short_decimal_first_exponent = -64;
inline constexpr int short_decimal_last_exponent = 38;

// For w from 1 to 2^64 - 1 and q from short_decimal_first_exponent to
// short_decimal_last_exponent.
short_decimal_result nearest_short_decimal(std::uint64_t w, int q);

}  // namespace loan
