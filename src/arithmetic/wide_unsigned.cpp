#include "arithmetic/wide_unsigned.h"

namespace loan {

void wide_unsigned::multiply_add(std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        const uint128 product = uint128{limb_[i]} * factor + carry;
        limb_[i] = low64(product);
        carry = high64(product);
    }
    if (carry != 0 && size_ < capacity) {
        limb_[size_++] = carry;
    }
    while (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;  // a factor of 0
    }
}

void wide_unsigned::shift_left(int n) {
    if (size_ == 0) {
        return;
    }
    const int limbs = n / 64;
    const int bits = n % 64;
    const std::uint64_t top = bits != 0 ? limb_[size_ - 1] >> (64 - bits) : 0;
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint64_t below = bits != 0 && i > 0 ? limb_[i - 1] >> (64 - bits) : 0;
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
    constexpr int step = 27;  // 5^27 < 2^64
    for (; n > 0; n -= step) {
        std::uint64_t factor = 1;
        for (int i = 0; i < n && i < step; ++i) {
            factor *= 5;
        }
        multiply_add(factor);
    }
}

void wide_unsigned::halve() {
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t above = i + 1 < size_ ? limb_[i + 1] << 63 : 0;
        limb_[i] = (limb_[i] >> 1) | above;
    }
    if (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;
    }
}

void wide_unsigned::subtract(const wide_unsigned& other) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t b = i < other.size_ ? other.limb_[i] : 0;
        const std::uint64_t difference = limb_[i] - b - borrow;
        borrow = (limb_[i] < b || (limb_[i] == b && borrow != 0)) ? 1 : 0;
        limb_[i] = difference;
    }
    while (size_ > 0 && limb_[size_ - 1] == 0) {
        --size_;
    }
}

uint128 wide_unsigned::low128() const {
    const std::uint64_t low = size_ > 0 ? limb_[0] : 0;
    const std::uint64_t high = size_ > 1 ? limb_[1] : 0;
    return make_uint128(high, low);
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
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (compare(numerator, step) >= 0) {
            numerator.subtract(step);
            quotient |= uint128{1} << bit;
        }
        step.halve();
    }
    return quotient;
}

}  // namespace loan
