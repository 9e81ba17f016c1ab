#include "arithmetic/float_digits.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "arithmetic/binary_rounding.h"
#include "arithmetic/multiword.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

float infinity(bool negative) {
    return std::bit_cast<float>(single_infinity_bits(negative));
}

// The float nearest to (m + sticky) * 2^e, where m is below 2^127 and `sticky` stands for a
// nonzero part below one unit of m (then m has more than 25 bits): the bits are worked out in
// integers, so no host's floating-point rules come in.
float round_to_float(uint128 m, std::int64_t e, bool sticky, bool negative) {
    if (m == 0) {
        return std::bit_cast<float>(negative ? single_sign_bit : 0U);
    }
    const int width = bit_width(m);
    // The exponent of the leading bit. Past these bounds every value is infinite, or below a
    // quarter of the smallest subnormal, as at them.
    constexpr std::int64_t lead_limit = 1024;
    const auto lead =
        static_cast<int>(std::clamp<std::int64_t>(e + width - 1, -lead_limit, lead_limit));
    // The sticky part as the lowest bit, which m's more than 25 bits keep below the half unit.
    const uint128 top = (m << (128 - width)) | uint128{sticky ? 1U : 0U};
    const rounded r = round_to(top, lead, single_format);
    if (r.biased >= single_max_biased) {
        return infinity(negative);
    }
    return std::bit_cast<float>(single_bits(
        negative, r.biased, static_cast<std::uint32_t>(r.significand) & single_fraction_mask));
}

std::uint64_t power_of_ten(int n) {
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

// The float nearest to whole * 10^power, power from 0 to 18: the product is exact in 128 bits.
float whole_times_power_of_ten(std::uint64_t whole, int power, bool negative) {
    return round_to_float(uint128{whole} * power_of_ten(power), 0, false, negative);
}

// The float nearest to whole / 10^power, whole nonzero, power from 1 to 19: the quotient of
// whole * 2^k with its remainder as the sticky part.
float whole_over_power_of_ten(std::uint64_t whole, int power, bool negative) {
    if (power <= 11 && whole < (std::uint64_t{1} << 63)) {
        // In 64 bits: shifted to 63 bits, the quotient by at most 10^11 (below 2^37) still has
        // more than 25.
        const int k = 63 - std::bit_width(whole);
        const std::uint64_t scaled = whole << k;
        const std::uint64_t divisor = power_of_ten(power);
        return round_to_float(scaled / divisor, -k, scaled % divisor != 0, negative);
    }
    // With k as large as 127 bits allow: at least 62 bits.
    const int k = 127 - std::bit_width(whole);
    const uint128 scaled = uint128{whole} << k;
    const uint128 divisor = power_of_ten(power);
    return round_to_float(scaled / divisor, -k, scaled % divisor != 0, negative);
}

// Room for every whole number the decimal rounding meets: the kept digits (below 10^128, so 426
// bits), 10^173 (575 bits), and either of these shifted by 64 bits more than the other's width.
constexpr int wide_limbs = 11;
using wide_integer = multiword<wide_limbs>;

// x * factor + addend, exact while it fits.
wide_integer times_plus(const wide_integer& x, std::uint64_t factor, std::uint64_t addend) {
    return resize<wide_limbs>(multiply_wide(x, factor)) + from_u64<wide_limbs>(addend);
}

// x * 10^n, exact while it fits.
wide_integer times_power_of_ten(wide_integer x, int n) {
    for (; n > 19; n -= 19) {
        x = times_plus(x, power_of_ten(19), 0);
    }
    return times_plus(x, power_of_ten(n), 0);
}

// The float nearest to (n + sticky) / d, where n and d are nonzero and below 2^576, and
// `sticky` stands for a part that is nonzero but too small to pass any halfway point between
// floats beyond n / d (the digits after the kept ones; see float_digits.h). The quotient of n *
// 2^shift by d is cut to 65 bits (at least 2^63) by long division, and its remainder joins the
// sticky part: then every halfway point is a whole number of the quotient's units, so the quotient
// and whether anything is left decide the rounding exactly.
float nearest_to_quotient(wide_integer n, wide_integer d, bool sticky, bool negative) {
    const int shift = bit_length(d) - bit_length(n) + 64;
    if (shift >= 0) {
        n = shift_left(n, shift);
    } else {
        d = shift_left(d, -shift);
    }
    // n / d is now between 2^63 and 2^65: one quotient bit for each multiple d * 2^bit.
    uint128 quotient = 0;
    wide_integer part = shift_left(d, 64);
    for (int bit = 64; bit >= 0; --bit) {
        quotient = quotient << 1;
        if (!(n < part)) {
            n = n - part;
            quotient |= uint128{1};
        }
        part = shift_right(part, 1);
    }
    return round_to_float(quotient, -shift, sticky || !is_zero(n), negative);
}

}  // namespace

float float_digits::nearest() const {
    // Each term within its limit, the sum within 64 bits.
    const std::int64_t exponent = exponent_negative_ ? -exponent_ : exponent_;
    const std::int64_t scale = std::clamp(scale_, -scale_limit, scale_limit);
    if (hex_) {
        return round_to_float(leading_, scale * 4 + exponent, sticky_, negative_);
    }
    return nearest_decimal(scale + exponent);
}

// The value is the kept digits, read as a whole number, times 10^power, with the sticky digits
// after them. leading_ * 10^power in 64 or 128 bits where the digits all fit 64 bits and the
// power is small (the numbers people type); otherwise the same exactly in wide integers, as a
// quotient n / d with 10^power in n or d.
float float_digits::nearest_decimal(std::int64_t power) const {
    if (count_ == 0) {
        return round_to_float(0, 0, false, negative_);
    }
    if (count_ <= leading_digits && power >= 0 && power <= 18) {
        return whole_times_power_of_ten(leading_, static_cast<int>(power), negative_);
    }
    if (count_ <= leading_digits && power < 0 && power >= -19) {
        return whole_over_power_of_ten(leading_, static_cast<int>(-power), negative_);
    }
    // The value lies from 10^(count_ - 1 + power) up to 10^(count_ + power). Below 10^-46 it is
    // less than half the smallest subnormal (2^-150, about 7.0e-46), so zero; from 10^39 on it
    // is beyond the halfway point above the largest float (about 3.4e38), so infinity.
    if (count_ + power <= -46) {
        return round_to_float(0, 0, false, negative_);
    }
    if (count_ - 1 + power >= 39) {
        return infinity(negative_);
    }
    // So power is from -173 to 38, and the whole number below 10^39 when power >= 0.
    wide_integer digits = from_u64<wide_limbs>(leading_);
    for (int i = leading_digits; i < count_;) {
        const int n = std::min(19, count_ - i);
        std::uint64_t chunk = 0;
        for (int j = 0; j < n; ++j) {
            chunk = chunk * 10 + later_[i - leading_digits + j];
        }
        digits = times_plus(digits, power_of_ten(n), chunk);
        i += n;
    }
    if (power >= 0) {
        return nearest_to_quotient(times_power_of_ten(digits, static_cast<int>(power)),
                                   from_u64<wide_limbs>(1), sticky_, negative_);
    }
    return nearest_to_quotient(
        digits, times_power_of_ten(from_u64<wide_limbs>(1), static_cast<int>(-power)), sticky_,
        negative_);
}

}  // namespace loan
