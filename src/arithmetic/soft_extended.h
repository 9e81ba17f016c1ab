// A software version of the 64-bit-significand, 15-bit-exponent extended format, bit for bit
// the x87 one: + - * / correctly rounded to nearest with ties to even, with subnormals, signed
// zeros, infinities and not-a-number, comparisons, and conversions to and from float and double.
// For hosts whose long double is another format.
#pragma once

#include <compare>
#include <cstdint>

#include "arithmetic/extended_layout.h"

namespace loan {

class soft_extended {
  public:
    // +0.
    constexpr soft_extended() = default;
    // Exact widenings, as for long double (a signalling not-a-number comes out quiet).
    soft_extended(float value);   // NOLINT(google-explicit-constructor)
    soft_extended(double value);  // NOLINT(google-explicit-constructor)

    // The encoding: sign and biased exponent in 16 bits, then the significand with its
    // explicit integer bit.
    static constexpr soft_extended from_bits(std::uint16_t sign_exponent,
                                             std::uint64_t significand) {
        soft_extended x;
        x.sign_exponent_ = sign_exponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // Rounded to nearest, ties to even; past the range, infinity.
    explicit operator float() const;
    explicit operator double() const;

    bool is_nan() const;

    friend soft_extended operator+(soft_extended a, soft_extended b);
    friend soft_extended operator-(soft_extended a, soft_extended b);
    friend soft_extended operator*(soft_extended a, soft_extended b);
    friend soft_extended operator/(soft_extended a, soft_extended b);
    friend soft_extended operator-(soft_extended a) {
        a.sign_exponent_ ^= extended_sign_bit;
        return a;
    }

    // IEEE comparisons: a not-a-number is unordered with everything, -0 equals +0.
    friend std::partial_ordering operator<=>(soft_extended a, soft_extended b);
    friend bool operator==(soft_extended a, soft_extended b) { return (a <=> b) == 0; }

  private:
    std::uint16_t sign_exponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace loan
