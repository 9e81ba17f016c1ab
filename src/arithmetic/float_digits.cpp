#include "arithmetic/float_digits.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "arithmetic/binary_rounding.h"
#include "arithmetic/short_decimal.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"
#include "arithmetic/wide_unsigned.h"

namespace loan {
namespace {

// The float nearest to (m + sticky) * 2^e, where m is below 2^127 and `sticky` stands for a
// nonzero part below one unit of m (then m has more than 25 bits): the bits are worked out in
// integers, so no host's floating-point rules come in.
float round_to_float(uint128 m, std::int64_t e, bool sticky, bool negative) {
    const std::uint32_t sign = negative ? single_sign_bit : 0U;
    return std::bit_cast<float>(m == 0 ? sign : sign | nearest_single_bits(m, e, sticky));
}

}  // namespace

float float_digits::nearest() const {
    // Each term within its limit, the sum within 64 bits.
    const std::int64_t exponent = exponent_negative_ ? -exponent_ : exponent_;
    const std::int64_t scale = std::clamp(scale_, -scale_limit, scale_limit);
    if (hex_) {
        return round_to_float(chunks_[0], scale * 4 + exponent, sticky_, negative_);
    }
    return nearest_decimal(scale + exponent);
}

exact_value float_digits::exact() const {
    const exact_value::form kind = hex_ ? exact_value::form::binary : exact_value::form::decimal;
    const std::int64_t exponent = exponent_negative_ ? -exponent_ : exponent_;
    const std::int64_t scale = std::clamp(scale_, -scale_limit, scale_limit);
    // Past the first chunk (19 digits, more than the 16 hexadecimal ones kept), the digits must
    // all be zeros: then they only move the exponent.
    for (int i = 1; i <= chunk_; ++i) {
        if (chunks_[i] != 0) {
            return {exact_value::form::not_held, negative_, 0, 0};
        }
    }
    if (sticky_) {
        return {exact_value::form::not_held, negative_, 0, 0};
    }
    const std::int64_t zeros = count_ > chunk_digits ? count_ - chunk_digits : 0;
    return {kind, negative_, chunks_[0], hex_ ? scale * 4 + exponent : scale + zeros + exponent};
}

// The value is the kept digits, read as a whole number, times 10^power, with the sticky digits
// after them. Up to 19 digits, w 10^power from one or two products (short_decimal.h); past
// them the same for the first 19, w, and for w + 1, between which the value lies: when both
// have the same nearest float, so has the value. Otherwise the products give the two floats
// between which the nearest lies, and the value is compared with their midpoint exactly.
float float_digits::nearest_decimal(std::int64_t power) const {
    if (count_ == 0) {
        return round_to_float(0, 0, false, negative_);
    }
    // The value lies from 10^(count_ - 1 + power) up to 10^(count_ + power). Below 10^-46 it is
    // less than half the smallest subnormal (2^-150, about 7.0e-46), so zero; from 10^39 on it
    // is beyond the halfway point above the largest float (about 3.4e38), so infinity.
    if (count_ + power <= -46) {
        return round_to_float(0, 0, false, negative_);
    }
    if (count_ - 1 + power >= 39) {
        return single_infinity(negative_);
    }
    // So power is from -173 to 38, and w's exponent from -64 to 38: w has min(count_, 19)
    // digits.
    const std::uint32_t sign = negative_ ? single_sign_bit : 0U;
    const int exponent = static_cast<int>(power) + std::max(count_ - chunk_digits, 0);
    const short_decimal_result low = nearest_short_decimal(chunks_[0], exponent);
    if (count_ <= chunk_digits && low.decided) {
        return std::bit_cast<float>(sign | low.bits);
    }
    if (count_ > chunk_digits && low.decided) {
        const short_decimal_result high = nearest_short_decimal(chunks_[0] + 1, exponent);
        if (high.decided && high.bits == low.bits) {
            return std::bit_cast<float>(sign | low.bits);
        }
    }
    return std::bit_cast<float>(sign | nearest_by_comparison(static_cast<int>(power), low.bits));
}

// The nearest float to the value when it is the float with the encoding `below` or the next one
// up: the value against their midpoint (2 s + 1) 2^(k - 1), s 2^k the lower one, as
// digits 5^power 2^power against (2 s + 1) 2^(k - 1), with the power of five on the side where
// it is whole and the lower power of two shifted to the higher one. A tie goes to the even
// float unless a sticky digit puts the value above.
std::uint32_t float_digits::nearest_by_comparison(int power, std::uint32_t below) const {
    // The kept digits (below 10^128, so 426 bits) times a power of five that leaves them below
    // 10^39, or a midpoint's 25 bits times 5^173 at most (427 bits), either shifted to the
    // other's length, give at most 428 bits: within a wide_unsigned.
    wide_unsigned digits(chunks_[0]);
    for (int i = 1; i * chunk_digits < count_; ++i) {
        digits.multiply(powers_of_ten[std::min(chunk_digits, count_ - i * chunk_digits)]);
        digits.add(wide_unsigned(chunks_[i]));
    }
    const single_fields fields = single_fields_of(below);
    wide_unsigned midpoint(2 * std::uint64_t{single_significand(fields)} + 1);
    const int midpoint_exponent = single_unit_exponent(fields.biased_exponent) - 1;
    if (power >= 0) {
        digits.multiply_by_power_of_five(power);
    } else {
        midpoint.multiply_by_power_of_five(-power);
    }
    if (power > midpoint_exponent) {
        digits.shift_left(power - midpoint_exponent);
    } else {
        midpoint.shift_left(midpoint_exponent - power);
    }
    const int order = compare(digits, midpoint);
    const bool up = order > 0 || (order == 0 && (sticky_ || (below & 1U) != 0));
    return up ? below + 1 : below;
}

}  // namespace loan
