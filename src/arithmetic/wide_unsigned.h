// Unsigned integers wide enough for the exact ratios of the schedule (the terms' digits times
// powers of 2 and 5), `wide_unsigned`, with the few operations they need: products by small
// numbers and by powers, shifts, comparison, subtraction, and a quotient of known width.
#pragma once

#include <cstdint>

#include "arithmetic/uint128.h"

namespace loan {

// Kept in 32-bit limbs, whose products every host has in one step (a 16-bit host's 386
// included), so the code stays small where these few numbers are formed once a loan.
class wide_unsigned {
  public:
    // 28 limbs, 896 bits: the widest number formed from held terms has under 800 (see
    // schedule.cpp).
    static constexpr int capacity = 28;

    explicit wide_unsigned(std::uint64_t value = 0)
        : limb_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)},
          size_(value == 0         ? 0
                : value >> 32 == 0 ? 1
                                   : 2) {}

    // this = this x factor + addend.
    void multiply_add(std::uint32_t factor, std::uint32_t addend = 0);
    // this = this x factor.
    void multiply(std::uint64_t factor);
    // this = this + other.
    void add(const wide_unsigned& other);
    // this = this x 2^n, n >= 0.
    void shift_left(int n);
    // this = this x 5^n, n >= 0.
    void multiply_by_power_of_five(int n);
    // this = this / 2, the remainder dropped.
    void halve();
    // this = this - other, other being at most this.
    void subtract(const wide_unsigned& other);

    bool is_zero() const { return size_ == 0; }

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int compare(const wide_unsigned& a, const wide_unsigned& b);

  private:
    std::uint32_t limb_[capacity];  // limb_[0] the least significant; those from size_ on unused
    int size_;                      // the limbs in use: the top one is not 0
};

// numerator x 2^twos x 5^fives for exponents at least 0.
wide_unsigned scaled_wide(std::uint64_t numerator, int twos, int fives);

// floor(numerator / denominator), which the caller knows is below 2^bits (bits from 1 to 128);
// numerator is left holding the remainder. The denominator is not 0.
uint128 divide_known_width(wide_unsigned& numerator, const wide_unsigned& denominator, int bits);

}  // namespace loan
