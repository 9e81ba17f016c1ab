// Unsigned fixed-point numbers of W 64-bit limbs, `multiword<W>`, for the integer power: exact
// addition, subtraction, comparison and shifts, widening products, and the truncated product of
// two numbers with one integer bit and 64 W - 1 fraction bits.
//
// A power takes dozens of these operations on two or three limbs, one after the other, so
// each is inlined (LOAN_ALWAYS_INLINE) and its loop over the limbs unrolled (LOAN_UNROLL) in
// every build optimised for speed, not only where -O3 would do it anyway: at -O2 a power
// otherwise takes nearly twice as long. A build optimised for size drops both, for a code about
// a sixth as large.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "arithmetic/size_annotations.h"
#include "arithmetic/uint128.h"

namespace loan {

template <int W>
struct multiword {
    std::array<std::uint64_t, W> limb{};  // limb[0] is the least significant
};

// The fraction bits of the fixed-point format with one integer bit.
template <int W>
inline constexpr int fraction_bits = 64 * W - 1;

template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> from_u64(std::uint64_t value) {
    multiword<W> x;
    x.limb[0] = value;
    return x;
}

// The same value in N limbs (N >= W, or the high limbs are dropped).
template <int N, int W>
LOAN_ALWAYS_INLINE inline multiword<N> resize(const multiword<W>& x) {
    multiword<N> y;
    constexpr int kept = N < W ? N : W;
    LOAN_UNROLL(16)
    for (int i = 0; i < kept; ++i) {
        y.limb[i] = x.limb[i];
    }
    return y;
}

// Exact while the sum fits.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> operator+(const multiword<W>& a, const multiword<W>& b) {
    multiword<W> sum;
    std::uint64_t carry = 0;
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        const std::uint64_t partial = a.limb[i] + b.limb[i];
        sum.limb[i] = partial + carry;
        carry = static_cast<std::uint64_t>(partial < a.limb[i]) |
                static_cast<std::uint64_t>(sum.limb[i] < partial);
    }
    return sum;
}

// Exact for a >= b.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> operator-(const multiword<W>& a, const multiword<W>& b) {
    multiword<W> difference;
    std::uint64_t borrow = 0;
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        const std::uint64_t partial = a.limb[i] - b.limb[i];
        difference.limb[i] = partial - borrow;
        borrow = static_cast<std::uint64_t>(a.limb[i] < b.limb[i]) |
                 static_cast<std::uint64_t>(partial < borrow);
    }
    return difference;
}

template <int W>
LOAN_ALWAYS_INLINE inline bool operator==(const multiword<W>& a, const multiword<W>& b) {
    return a.limb == b.limb;
}

template <int W>
LOAN_ALWAYS_INLINE inline bool operator<(const multiword<W>& a, const multiword<W>& b) {
    if constexpr (W == 2) {
        return make_uint128(a.limb[1], a.limb[0]) < make_uint128(b.limb[1], b.limb[0]);
    }
    LOAN_UNROLL(16)
    for (int i = W - 1; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i];
        }
    }
    return false;
}

template <int W>
LOAN_ALWAYS_INLINE inline bool is_zero(const multiword<W>& x) {
    for (const std::uint64_t limb : x.limb) {
        if (limb != 0) {
            return false;
        }
    }
    return true;
}

// The number of significant bits, 0 for zero.
template <int W>
LOAN_ALWAYS_INLINE inline int bit_length(const multiword<W>& x) {
    LOAN_UNROLL(16)
    for (int i = W - 1; i >= 0; --i) {
        if (x.limb[i] != 0) {
            return 64 * i + 64 - std::countl_zero(x.limb[i]);
        }
    }
    return 0;
}

// x * 2^-bits, rounded down; any bits >= 0.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> shift_right(const multiword<W>& x, int bits) {
    multiword<W> y;
    const int limbs = bits / 64;
    const int rest = bits % 64;
    LOAN_UNROLL(16)
    for (int i = 0; i + limbs < W; ++i) {
        std::uint64_t limb = x.limb[i + limbs] >> rest;
        if (rest != 0 && i + limbs + 1 < W) {
            limb |= x.limb[i + limbs + 1] << (64 - rest);
        }
        y.limb[i] = limb;
    }
    return y;
}

// x * 2^bits, dropping what passes the top; any bits >= 0.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> shift_left(const multiword<W>& x, int bits) {
    multiword<W> y;
    const int limbs = bits / 64;
    const int rest = bits % 64;
    LOAN_UNROLL(16)
    for (int i = W - 1; i - limbs >= 0; --i) {
        std::uint64_t limb = x.limb[i - limbs] << rest;
        if (rest != 0 && i - limbs - 1 >= 0) {
            limb |= x.limb[i - limbs - 1] >> (64 - rest);
        }
        y.limb[i] = limb;
    }
    return y;
}

// The bits of x below bit `bits`.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> low_bits(multiword<W> x, int bits) {
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        const int below = bits - 64 * i;
        if (below <= 0) {
            x.limb[i] = 0;
        } else if (below < 64) {
            x.limb[i] &= (std::uint64_t{1} << below) - 1;
        }
    }
    return x;
}

// 2^bit.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> power_of_two(int bit) {
    multiword<W> x;
    x.limb[bit / 64] = std::uint64_t{1} << (bit % 64);
    return x;
}

// The exact product with a 64-bit factor, one limb wider.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W + 1> multiply_wide(const multiword<W>& a, std::uint64_t b) {
    multiword<W + 1> product;
    std::uint64_t carry = 0;
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        const uint128 partial =
            static_cast<uint128>(a.limb[i]) * static_cast<uint128>(b) + static_cast<uint128>(carry);
        product.limb[i] = low64(partial);
        carry = high64(partial);
    }
    product.limb[W] = carry;
    return product;
}

// The product of two fixed-point numbers with one integer bit, rounded down: below 2^-(64 W - 1)
// short of the exact product, which must be below 2.
template <int W>
LOAN_ALWAYS_INLINE inline multiword<W> multiply_fixed(const multiword<W>& a,
                                                      const multiword<W>& b) {
    if constexpr (W == 2) {
        // The common case, written out: the four partial products, their middle and upper sums
        // with carries (each below 2^66), and the bits 127 to 254 of the full product.
        const auto wide = [](std::uint64_t x, std::uint64_t y) {
            return static_cast<uint128>(x) * static_cast<uint128>(y);
        };
        const uint128 low_low = wide(a.limb[0], b.limb[0]);
        const uint128 low_high = wide(a.limb[0], b.limb[1]);
        const uint128 high_low = wide(a.limb[1], b.limb[0]);
        const uint128 high_high = wide(a.limb[1], b.limb[1]);
        const uint128 middle = static_cast<uint128>(high64(low_low)) +
                               static_cast<uint128>(low64(low_high)) +
                               static_cast<uint128>(low64(high_low));
        const uint128 upper =
            static_cast<uint128>(high64(low_high)) + static_cast<uint128>(high64(high_low)) +
            static_cast<uint128>(low64(high_high)) + static_cast<uint128>(high64(middle));
        const std::uint64_t bits_64 = low64(middle);
        const std::uint64_t bits_128 = low64(upper);
        const std::uint64_t bits_192 = high64(high_high) + high64(upper);
        return multiword<2>{
            {(bits_64 >> 63) | (bits_128 << 1), (bits_128 >> 63) | (bits_192 << 1)}};
    }
    std::array<std::uint64_t, 2 * W> full{};
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        std::uint64_t carry = 0;
        LOAN_UNROLL(16)
        for (int j = 0; j < W; ++j) {
            const uint128 partial =
                static_cast<uint128>(a.limb[i]) * static_cast<uint128>(b.limb[j]) +
                static_cast<uint128>(full[i + j]) + static_cast<uint128>(carry);
            full[i + j] = low64(partial);
            carry = high64(partial);
        }
        full[i + W] = carry;
    }
    multiword<W> product;
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        product.limb[i] = (full[W - 1 + i] >> 63) | (full[W + i] << 1);
    }
    return product;
}

}  // namespace loan
