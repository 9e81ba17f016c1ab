// A 128-bit unsigned integer, `uint128`, with the operators of the built-in unsigned types:
// the compiler's own where it has one, `portable_uint128` (two 64-bit halves) everywhere else
// or when LOAN_PORTABLE_UINT128 is defined (with any value). Also make_uint128, high64 and
// low64 for building and taking apart a value from two 64-bit halves, and bit_width.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace loan {

// Arithmetic modulo 2^128, as for a built-in unsigned integer: the same operators, implicit
// construction from every integral type (a negative value wraps around), explicit conversion
// to integral types (keeping the low bits) and to bool. A shift by 128 or more is undefined
// for built-in types; here only its count modulo 128 is used.
class portable_uint128 {
  public:
    constexpr portable_uint128() = default;
    template <std::integral T>
    constexpr portable_uint128(T value)  // NOLINT(google-explicit-constructor)
        : high_(sign_fill(value)), low_(static_cast<std::uint64_t>(value)) {}

    static constexpr portable_uint128 from_halves(std::uint64_t high, std::uint64_t low) {
        portable_uint128 x;
        x.high_ = high;
        x.low_ = low;
        return x;
    }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit constexpr operator T() const {
        return static_cast<T>(low_);
    }
    explicit constexpr operator bool() const { return (high_ | low_) != 0; }

    friend constexpr portable_uint128 operator+(portable_uint128 a, portable_uint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return from_halves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr portable_uint128 operator-(portable_uint128 a, portable_uint128 b) {
        return from_halves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr portable_uint128 operator*(portable_uint128 a, portable_uint128 b) {
        portable_uint128 product = wide_product(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr portable_uint128 operator/(portable_uint128 a, portable_uint128 b) {
        portable_uint128 remainder;
        return divide(a, b, remainder);
    }
    friend constexpr portable_uint128 operator%(portable_uint128 a, portable_uint128 b) {
        portable_uint128 remainder;
        divide(a, b, remainder);
        return remainder;
    }
    friend constexpr portable_uint128 operator&(portable_uint128 a, portable_uint128 b) {
        return from_halves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr portable_uint128 operator|(portable_uint128 a, portable_uint128 b) {
        return from_halves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr portable_uint128 operator^(portable_uint128 a, portable_uint128 b) {
        return from_halves(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    friend constexpr portable_uint128 operator<<(portable_uint128 a, int count) {
        const int s = count & 127;
        if (s == 0) {
            return a;
        }
        if (s >= 64) {
            return from_halves(a.low_ << (s - 64), 0);
        }
        return from_halves((a.high_ << s) | (a.low_ >> (64 - s)), a.low_ << s);
    }
    friend constexpr portable_uint128 operator>>(portable_uint128 a, int count) {
        const int s = count & 127;
        if (s == 0) {
            return a;
        }
        if (s >= 64) {
            return from_halves(0, a.high_ >> (s - 64));
        }
        return from_halves(a.high_ >> s, (a.low_ >> s) | (a.high_ << (64 - s)));
    }
    friend constexpr portable_uint128 operator~(portable_uint128 a) {
        return from_halves(~a.high_, ~a.low_);
    }
    friend constexpr portable_uint128 operator-(portable_uint128 a) {
        return portable_uint128{} - a;
    }
    friend constexpr portable_uint128 operator+(portable_uint128 a) { return a; }

    friend constexpr bool operator==(portable_uint128 a, portable_uint128 b) = default;
    friend constexpr std::strong_ordering operator<=>(portable_uint128 a, portable_uint128 b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    constexpr portable_uint128& operator+=(portable_uint128 b) { return *this = *this + b; }
    constexpr portable_uint128& operator-=(portable_uint128 b) { return *this = *this - b; }
    constexpr portable_uint128& operator*=(portable_uint128 b) { return *this = *this * b; }
    constexpr portable_uint128& operator/=(portable_uint128 b) { return *this = *this / b; }
    constexpr portable_uint128& operator%=(portable_uint128 b) { return *this = *this % b; }
    constexpr portable_uint128& operator&=(portable_uint128 b) { return *this = *this & b; }
    constexpr portable_uint128& operator|=(portable_uint128 b) { return *this = *this | b; }
    constexpr portable_uint128& operator^=(portable_uint128 b) { return *this = *this ^ b; }
    constexpr portable_uint128& operator<<=(int count) { return *this = *this << count; }
    constexpr portable_uint128& operator>>=(int count) { return *this = *this >> count; }
    constexpr portable_uint128& operator++() { return *this += 1; }
    constexpr portable_uint128& operator--() { return *this -= 1; }
    constexpr portable_uint128 operator++(int) {
        const portable_uint128 before = *this;
        ++*this;
        return before;
    }
    constexpr portable_uint128 operator--(int) {
        const portable_uint128 before = *this;
        --*this;
        return before;
    }

  private:
    // The high half of a value converted to 128 bits: all ones for a negative one.
    template <std::integral T>
    static constexpr std::uint64_t sign_fill(T value) {
        if constexpr (std::is_signed_v<T>) {
            return value < 0 ? ~std::uint64_t{0} : 0;
        } else {
            return 0;
        }
    }

    // The full 128-bit product of two 64-bit numbers, from four 32-bit partial products.
    static constexpr portable_uint128 wide_product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t mask = 0xFFFFFFFFU;
        const std::uint64_t low_low = (a & mask) * (b & mask);
        const std::uint64_t high_low = (a >> 32) * (b & mask);
        const std::uint64_t low_high = (a & mask) * (b >> 32);
        const std::uint64_t high_high = (a >> 32) * (b >> 32);
        // Bits 32 to 95, at most 3 * (2^32 - 1): no overflow.
        const std::uint64_t middle = (low_low >> 32) + (high_low & mask) + (low_high & mask);
        return from_halves(high_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
                           (middle << 32) | (low_low & mask));
    }

    // (high * 2^64 + low) / divisor for high < divisor, so that the quotient fits in 64 bits,
    // with its remainder: schoolbook division in 32-bit digits of the divisor shifted to have
    // its top bit set, each quotient digit estimated from the top digits and corrected at most
    // twice (Knuth's algorithm D, as in Hacker's Delight's divlu).
    static constexpr std::uint64_t divide_wide(std::uint64_t high, std::uint64_t low,
                                               std::uint64_t divisor, std::uint64_t& remainder) {
        const std::uint64_t base = std::uint64_t{1} << 32;
        const int s = std::countl_zero(divisor);
        divisor <<= s;
        const std::uint64_t d1 = divisor >> 32;
        const std::uint64_t d0 = divisor & (base - 1);
        const std::uint64_t n32 = s == 0 ? high : (high << s) | (low >> (64 - s));
        const std::uint64_t n10 = low << s;
        const std::uint64_t n1 = n10 >> 32;
        const std::uint64_t n0 = n10 & (base - 1);

        std::uint64_t q1 = n32 / d1;
        std::uint64_t rest = n32 - q1 * d1;
        while (q1 >= base || q1 * d0 > base * rest + n1) {
            --q1;
            rest += d1;
            if (rest >= base) {
                break;
            }
        }
        const std::uint64_t n21 = n32 * base + n1 - q1 * divisor;  // modulo 2^64, exact
        std::uint64_t q0 = n21 / d1;
        rest = n21 - q0 * d1;
        while (q0 >= base || q0 * d0 > base * rest + n0) {
            --q0;
            rest += d1;
            if (rest >= base) {
                break;
            }
        }
        remainder = (n21 * base + n0 - q0 * divisor) >> s;
        return q1 * base + q0;
    }

    // a / b, with a % b in remainder. Division by zero is undefined, as for the built-in types.
    static constexpr portable_uint128 divide(portable_uint128 a, portable_uint128 b,
                                             portable_uint128& remainder) {
        if (a < b) {
            remainder = a;
            return 0;
        }
        if (b.high_ == 0) {
            std::uint64_t low_remainder = 0;
            const std::uint64_t high = a.high_ / b.low_;
            const std::uint64_t low = divide_wide(a.high_ % b.low_, a.low_, b.low_, low_remainder);
            remainder = low_remainder;
            return from_halves(high, low);
        }
        // The divisor is 2^64 or more, so the quotient is below 2^64. Its estimate from the
        // dividend halved and the top 64 bits of the divisor is the quotient or one above it
        // (Hacker's Delight, divdu); one step down and one test make it exact.
        const int s = std::countl_zero(b.high_);
        const std::uint64_t top = (b << s).high_;
        const portable_uint128 half = a >> 1;
        std::uint64_t unused = 0;
        std::uint64_t q = divide_wide(half.high_, half.low_, top, unused) >> (63 - s);
        if (q != 0) {
            --q;
        }
        remainder = a - b * q;
        if (remainder >= b) {
            ++q;
            remainder -= b;
        }
        return q;
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(LOAN_PORTABLE_UINT128)
__extension__ using uint128 = unsigned __int128;
#else
using uint128 = portable_uint128;
#endif

constexpr uint128 make_uint128(std::uint64_t high, std::uint64_t low) {
    return (static_cast<uint128>(high) << 64) | low;
}
constexpr std::uint64_t high64(uint128 value) {
    return static_cast<std::uint64_t>(value >> 64);
}
constexpr std::uint64_t low64(uint128 value) {
    return static_cast<std::uint64_t>(value);
}

// The number of significant bits, 0 for zero: std::bit_width for 128 bits.
constexpr int bit_width(uint128 value) {
    const std::uint64_t high = high64(value);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(low64(value));
}

}  // namespace loan
