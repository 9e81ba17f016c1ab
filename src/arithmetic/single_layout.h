// The layout of IEEE single precision: its bias, exponent range and significand bits, the sign
// bit, exponent field and quiet bit of its 32-bit encoding, the infinities and the quiet
// not-a-number, and an encoding taken apart into its fields and put together from them.
#pragma once

#include <bit>
#include <cstdint>

namespace loan {

inline constexpr int single_bias = 127;
// The biased exponent of the infinities and not-a-numbers; 0 is that of zeros and subnormals.
inline constexpr int single_max_biased = 0xFF;
// The exponent of the smallest normal value, which subnormals share.
inline constexpr int single_min_exponent = 1 - single_bias;
// The significand has 24 bits, the integer bit implicit above the 23 fraction bits: a value is
// the significand times 2^(exponent - single_fraction_bits).
inline constexpr int single_fraction_bits = 23;
inline constexpr int single_precision = single_fraction_bits + 1;
// The exponent of the last bit of a subnormal: the smallest positive value is 2^this.
inline constexpr int single_subnormal_unit = single_min_exponent - single_fraction_bits;

inline constexpr std::uint32_t single_sign_bit = std::uint32_t{1} << 31;
inline constexpr std::uint32_t single_exponent_mask = static_cast<std::uint32_t>(single_max_biased)
                                                      << single_fraction_bits;
inline constexpr std::uint32_t single_fraction_mask =
    (std::uint32_t{1} << single_fraction_bits) - 1;
// The integer bit, implicit in the encoding of a normal value.
inline constexpr std::uint32_t single_integer_bit = std::uint32_t{1} << single_fraction_bits;
// The top fraction bit: set in a quiet not-a-number, clear in a signalling one.
inline constexpr std::uint32_t single_quiet_bit = single_integer_bit >> 1;

// The encodings of the infinity and of the quiet not-a-number with no payload, of either sign.
constexpr std::uint32_t single_infinity_bits(bool negative) {
    return (negative ? single_sign_bit : 0U) | single_exponent_mask;
}
constexpr std::uint32_t single_quiet_nan_bits(bool negative) {
    return single_infinity_bits(negative) | single_quiet_bit;
}

// The infinity of that sign, as a float.
inline float single_infinity(bool negative) {
    return std::bit_cast<float>(single_infinity_bits(negative));
}

// An encoding by its fields: sign, biased exponent and the fraction (without the integer bit).
struct single_fields {
    bool negative;
    int biased_exponent;
    std::uint32_t fraction;
};

constexpr single_fields single_fields_of(std::uint32_t bits) {
    return {(bits & single_sign_bit) != 0,
            static_cast<int>((bits & single_exponent_mask) >> single_fraction_bits),
            bits & single_fraction_mask};
}
constexpr std::uint32_t single_bits(bool negative, int biased_exponent, std::uint32_t fraction) {
    return (negative ? single_sign_bit : 0U) |
           static_cast<std::uint32_t>(biased_exponent) << single_fraction_bits | fraction;
}

// The significand of a finite encoding, with its integer bit when the value is normal.
constexpr std::uint32_t single_significand(const single_fields& x) {
    return x.biased_exponent != 0 ? (x.fraction | single_integer_bit) : x.fraction;
}
// The exponent of the significand's unit for a finite biased exponent: a subnormal (0) has the
// unit of the smallest normal value.
constexpr int single_unit_exponent(int biased_exponent) {
    return (biased_exponent == 0 ? 1 : biased_exponent) - single_bias - single_fraction_bits;
}

}  // namespace loan
