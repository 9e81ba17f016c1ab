#include "arithmetic/power.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "arithmetic/extended.h"
#include "arithmetic/extended_layout.h"
#include "arithmetic/rounded_power.h"
#include "arithmetic/single_store.h"
#include "arithmetic/soft_extended.h"

namespace loan {
namespace {

constexpr int extended_range_power = 127;

bool is_whole(float n) {
    return std::isfinite(n) && std::trunc(n) == n;
}

// For a whole n: from 2^24 on every float is even, below it the conversion to int is exact.
bool is_odd(float n) {
    return std::fabs(n) < 0x1p24F && static_cast<std::int32_t>(n) % 2 != 0;
}

// A whole n from -127 to 127 (whose conversion to int is exact).
bool in_extended_range(float n) {
    return std::fabs(n) <= extended_range_power && static_cast<float>(static_cast<int>(n)) == n;
}

// The value of the extended fields, exactly.
template <class Extended>
Extended from_fields(const extended_fields& x);

template <>
soft_extended from_fields<soft_extended>(const extended_fields& x) {
    return soft_extended::from_bits(pack_sign_exponent(x.negative, x.biased_exponent),
                                    x.significand);
}

template <>
long double from_fields<long double>(const extended_fields& x) {
    if constexpr (long_double_is_extended && std::endian::native == std::endian::little) {
        // The x87 encoding: the significand, then the sign and biased exponent.
        const std::uint16_t sign_exponent = pack_sign_exponent(x.negative, x.biased_exponent);
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &x.significand, sizeof x.significand);
        std::memcpy(bytes + sizeof x.significand, &sign_exponent, sizeof sign_exponent);
        long double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    long double magnitude = 0;
    if (x.biased_exponent == extended_max_biased) {
        magnitude = std::numeric_limits<long double>::infinity();
    } else {
        // Two 32-bit halves, each exact, their sum exact in 64 bits, the scaling exact for a
        // value the format holds.
        const long double significand =
            static_cast<long double>(static_cast<std::uint32_t>(x.significand >> 32)) * 0x1p32L +
            static_cast<long double>(static_cast<std::uint32_t>(x.significand));
        magnitude = std::ldexp(significand, unit_exponent(x.biased_exponent));
    }
    return x.negative ? -magnitude : magnitude;
}

// Operands that the integer power does not take: a not-a-number or infinity, a zero n, |r| = 1.
bool is_special(float r, float n) {
    return !std::isfinite(r) || !std::isfinite(n) || n == 0.0F || std::fabs(r) == 1.0F;
}

// For special operands: n ln|r| against the double range bound, 1 at 709.78125 or more, -1 at
// -709.78125 or less, 0 between or when it is not a number (|r| = 1 with an infinite n, or a
// not-a-number operand).
int special_range_side(float r, float n) {
    if (std::isnan(r) || std::isnan(n)) {
        return 0;
    }
    const float size = std::fabs(r);
    if (size == 1.0F) {
        return 0;  // 0, or infinity times 0
    }
    // One of them is infinite (n is not 0 past the extended range).
    const int log_sign = size > 1.0F ? 1 : -1;
    return n > 0 ? log_sign : -log_sign;
}

// The not-a-number that the extended format's own operations give for the widened operands, as
// the C library's powl gives it: each comes out quiet, the larger significand wins, and of two
// that differ only in sign the positive one.
template <class Extended>
Extended either_nan(float r, float n) {
    return load_single<Extended>(r) + load_single<Extended>(n);
}

// r^n for special operands once the range rule has let them through, as the C library's pow.
template <class Extended>
Extended special_pow(float r, float n) {
    const Extended one(1.0F);
    if (n == 0.0F || r == 1.0F) {
        return one;  // even for a not-a-number r or n
    }
    if (std::isnan(r) || std::isnan(n)) {
        return either_nan<Extended>(r, n);
    }
    const bool odd = r < 0.0F && is_odd(n);
    if (std::fabs(r) == 1.0F) {
        return odd ? -one : one;  // r = -1, n whole or infinite
    }
    if (std::isinf(r)) {
        // n is whole here: with a fractional n the domain rule applies, and past 127 the range.
        const Extended magnitude =
            n > 0.0F ? Extended(std::numeric_limits<float>::infinity()) : Extended(0.0F);
        return odd ? -magnitude : magnitude;
    }
    return Extended(0.0F);  // unreachable: an infinite n is past the range on either side
}

// What the range rule gives on the side past the double range (side > 0, reported) or below
// it (side < 0, silently).
template <class Extended>
Extended past_the_range(int side, float r, float n, const math_error_sink& report) {
    if (side < 0) {
        return Extended(0.0F);
    }
    report("pow", "OVERFLOW");
    const Extended largest_double(DBL_MAX);
    return (r < 0.0F && is_odd(n)) ? -largest_double : largest_double;
}

}  // namespace

template <class Extended>
Extended checked_pow(float r, float n, const math_error_sink& report) {
    if (r == 0.0F) {
        if (n > 0.0F) {
            return Extended(0.0F);
        }
        report("pow", "DOMAIN");
        return n == 0.0F ? Extended(1.0F) : Extended(DBL_MAX);
    }
    if (r < 0.0F && !is_whole(n)) {
        report("pow", "DOMAIN");
        return Extended(-std::numeric_limits<double>::quiet_NaN());
    }
    const bool extended_range = in_extended_range(n);
    if (is_special(r, n)) {
        const int side = extended_range ? 0 : special_range_side(r, n);
        return side == 0 ? special_pow<Extended>(r, n)
                         : past_the_range<Extended>(side, r, n, report);
    }
    const ranged_power power =
        rounded_power(r, n, extended_range ? range_rule::extended : range_rule::double_range);
    return power.side == 0 ? from_fields<Extended>(power.value)
                           : past_the_range<Extended>(power.side, r, n, report);
}

template long double checked_pow<long double>(float, float, const math_error_sink&);
template soft_extended checked_pow<soft_extended>(float, float, const math_error_sink&);

}  // namespace loan
