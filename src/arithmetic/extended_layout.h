// The layout of the 64-bit-significand, 15-bit-exponent extended format: its bias, exponent
// range and explicit integer bit, and its fields packed into and taken out of the 16-bit word
// that holds the sign and the biased exponent.
#pragma once

#include <cstdint>

namespace loan {

inline constexpr int extended_bias = 16383;
// The biased exponent of the infinities and not-a-numbers; 0 is that of zeros and subnormals.
inline constexpr int extended_max_biased = 0x7FFF;
// The exponent of the smallest normal value, which subnormals share.
inline constexpr int extended_min_exponent = 1 - extended_bias;
// The significand has 64 bits, the integer bit at the top: a value is the significand times
// 2^(exponent - extended_fraction_bits).
inline constexpr int extended_fraction_bits = 63;
inline constexpr std::uint64_t extended_integer_bit = std::uint64_t{1} << extended_fraction_bits;
// The top fraction bit: set in a quiet not-a-number, clear in a signalling one.
inline constexpr std::uint64_t extended_quiet_bit = extended_integer_bit >> 1;
// The exponent of the last bit of a subnormal: the smallest positive value is 2^this.
inline constexpr int extended_subnormal_unit = extended_min_exponent - extended_fraction_bits;
inline constexpr std::uint16_t extended_sign_bit = 0x8000U;

// An extended value by its fields: sign, biased exponent and the significand with its integer
// bit.
struct extended_fields {
    bool negative;
    std::uint16_t biased_exponent;
    std::uint64_t significand;
};

constexpr std::uint16_t pack_sign_exponent(bool negative, int biased_exponent) {
    return static_cast<std::uint16_t>((negative ? extended_sign_bit : 0U) |
                                      static_cast<unsigned>(biased_exponent));
}
constexpr bool sign_of_word(std::uint16_t sign_exponent) {
    return (sign_exponent & extended_sign_bit) != 0;
}
constexpr int biased_exponent_of_word(std::uint16_t sign_exponent) {
    return sign_exponent & extended_max_biased;
}

// The exponent of the significand's unit for a finite biased exponent: a subnormal (0) has the
// unit of the smallest normal value.
constexpr int unit_exponent(int biased_exponent) {
    return (biased_exponent == 0 ? 1 : biased_exponent) - extended_bias - extended_fraction_bits;
}

}  // namespace loan
