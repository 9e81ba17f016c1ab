/*
 * Does multi-limb arithmetic in place, least significant limb first, passing carries and borrows
 * upward through 64-bit intermediates. Zero top limbs are trimmed because compare decides on the
 * sizes first. Limbs past the capacity are dropped, so a value has to stay within 896 bits. The
 * quotient is built from shift_left, compare, subtract and halve, one bit a pass.
 */
#include "arithmetic/wide_unsigned.h"

namespace loan {

void wide_unsigned::multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint32_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        // At most (2^32 - 1) x 2^32, so the sum fits 64 bits and the next carry fits 32.
        const std::uint64_t product = std::uint64_t{limb_[i]} * factor + carry;
        limb_[i] = static_cast<std::uint32_t>(product);
        carry = static_cast<std::uint32_t>(product >> 32);
    }
    if (carry != 0 && size_ < capacity) {
        limb_[size_++] = carry;
    }
    while (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;  // a factor of 0
    }
}

void wide_unsigned::multiply(std::uint64_t factor) {
    // this x low + (this x high) x 2^32.
    wide_unsigned high = *this;
    high.multiply_add(static_cast<std::uint32_t>(factor >> 32));
    high.shift_left(32);
    // high was copied before this changes, so both partial products start from the old value.
    multiply_add(static_cast<std::uint32_t>(factor));
    add(high);
}

void wide_unsigned::add(const wide_unsigned& other) {
    std::uint32_t carry = 0;
    const int size = size_ > other.size_ ? size_ : other.size_;
    for (int i = 0; i < size; ++i) {
        const std::uint64_t sum = std::uint64_t{i < size_ ? limb_[i] : 0U} +
                                  (i < other.size_ ? other.limb_[i] : 0U) + carry;
        limb_[i] = static_cast<std::uint32_t>(sum);
        carry = static_cast<std::uint32_t>(sum >> 32);
    }
    size_ = size;
    if (carry != 0 && size_ < capacity) {
        limb_[size_++] = carry;
    }
}

void wide_unsigned::shift_left(int n) {
    if (size_ == 0) {
        return;
    }
    const int limbs = n / 32;
    const int bits = n % 32;
    const std::uint32_t top = bits != 0 ? limb_[size_ - 1] >> (32 - bits) : 0;
    // From the top down, so that each limb is read before it is overwritten; top is taken
    // beforehand for the same reason. Shifting 1 by 33 gives limbs 0 and 2.
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint32_t below = bits != 0 && i > 0 ? limb_[i - 1] >> (32 - bits) : 0;
        if (i + limbs < capacity) {
            limb_[i + limbs] = (limb_[i] << bits) | below;
        }
    }
    for (int i = 0; i < limbs && i < capacity; ++i) {
        limb_[i] = 0;
    }
    size_ = size_ + limbs < capacity ? size_ + limbs : capacity;
    if (top != 0 && size_ < capacity) {
        limb_[size_++] = top;
    }
}

void wide_unsigned::multiply_by_power_of_five(int n) {
    constexpr int step = 13;  // 5^13 < 2^32
    for (; n > 0; n -= step) {
        // For n = 30 the factors are 5^13, 5^13 and 5^4.
        std::uint32_t factor = 1;
        for (int i = 0; i < n && i < step; ++i) {
            factor *= 5;
        }
        multiply_add(factor);
    }
}

void wide_unsigned::halve() {
    for (int i = 0; i < size_; ++i) {
        // Going upward, the limb above is still unshifted when its low bit is taken.
        const std::uint32_t above = i + 1 < size_ ? limb_[i + 1] << 31 : 0;
        limb_[i] = (limb_[i] >> 1) | above;
    }
    if (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;
    }
}

void wide_unsigned::subtract(const wide_unsigned& other) {
    std::uint32_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        // Reaches 2^32 when the other limb is all ones and a borrow comes in, hence 64 bits.
        const std::uint64_t taken = std::uint64_t{i < other.size_ ? other.limb_[i] : 0U} + borrow;
        borrow = limb_[i] < taken ? 1 : 0;
        limb_[i] = static_cast<std::uint32_t>(limb_[i] - taken);
    }
    while (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;
    }
}

int compare(const wide_unsigned& a, const wide_unsigned& b) {
    if (a.size_ != b.size_) {
        return a.size_ < b.size_ ? -1 : 1;
    }
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.limb_[i] != b.limb_[i]) {
            return a.limb_[i] < b.limb_[i] ? -1 : 1;
        }
    }
    return 0;
}

wide_unsigned scaled_wide(std::uint64_t numerator, int twos, int fives) {
    wide_unsigned value(numerator);
    value.multiply_by_power_of_five(fives);
    value.shift_left(twos);
    return value;
}

uint128 divide_known_width(wide_unsigned& numerator, const wide_unsigned& denominator, int bits) {
    // The denominator times 2^(bits - 1), then each lower power in turn: where it still fits in
    // what is left, that bit of the quotient is 1.
    wide_unsigned step = denominator;
    step.shift_left(bits - 1);
    uint128 quotient = 0;
    // What is left stays below twice the step, so one subtraction a pass is enough. For 23 / 5
    // with 3 bits the steps are 20, 10 and 5: the quotient is binary 100, or 4, and 3 is left.
    for (int bit = bits - 1; bit >= 0; --bit) {
        quotient <<= 1;
        if (compare(numerator, step) >= 0) {
            numerator.subtract(step);
            quotient |= 1U;
        }
        step.halve();
    }
    return quotient;
}

}  // namespace loan
