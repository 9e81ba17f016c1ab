#include "arithmetic/float_digits.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

// The float nearest to (m + sticky) * 2^e, where m is below 2^127 and `sticky` stands for a
// nonzero part below one unit of m (then m has more than 25 bits): the bits are worked out in
// integers, so no host's floating-point rules come in.
float round_to_float(uint128 m, std::int64_t e, bool sticky, bool negative) {
    std::uint32_t bits = negative ? single_sign_bit : 0U;
    if (m == 0) {
        return std::bit_cast<float>(bits);
    }
    const int width = bit_width(m);
    // Keep 24 bits, but none below 2^-149, the smallest subnormal.
    const std::int64_t shift =
        std::max<std::int64_t>(width - single_precision, single_subnormal_unit - e);
    if (shift > width) {
        return std::bit_cast<float>(bits);  // below half the smallest subnormal
    }
    std::uint64_t kept = 0;
    if (shift <= 0) {
        kept = static_cast<std::uint64_t>(m << static_cast<int>(-shift));  // exact
    } else {
        const int s = static_cast<int>(shift);
        kept = static_cast<std::uint64_t>(m >> s);
        const uint128 rest = m & ((uint128{1} << s) - 1);
        const uint128 half = uint128{1} << (s - 1);
        // A sticky part makes a rest of exactly half more than half.
        if (rounds_up_half_even(rest, half, sticky || (kept & 1) != 0)) {
            ++kept;
        }
    }
    std::int64_t exponent = e + shift;  // the value is kept * 2^exponent
    if (kept == std::uint64_t{single_integer_bit} << 1) {
        kept >>= 1;
        ++exponent;
    }
    if (kept >= single_integer_bit) {
        const std::int64_t biased = exponent + single_bias + single_fraction_bits;
        if (biased >= single_max_biased) {
            return std::bit_cast<float>(bits | single_exponent_mask);
        }
        bits |= static_cast<std::uint32_t>(biased) << single_fraction_bits |
                (static_cast<std::uint32_t>(kept) & single_fraction_mask);
    } else {
        bits |= static_cast<std::uint32_t>(kept);  // a subnormal: exponent is -149
    }
    return std::bit_cast<float>(bits);
}

std::uint64_t power_of_ten(int n) {
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

std::int64_t clamped(std::int64_t power) {
    return std::clamp(power, -float_digits::exponent_limit, float_digits::exponent_limit);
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

// The C library's conversion of a decimal text, with the sign; errno is left as it was: it may
// hold the reason of a read that failed after the number.
float strtof_keeping_errno(const char* text, bool negative) {
    const int reason = errno;
    const float magnitude = std::strtof(text, nullptr);
    errno = reason;
    return negative ? -magnitude : magnitude;
}

}  // namespace

float float_digits::nearest() const {
    const std::int64_t exponent = exponent_negative_ ? -exponent_ : exponent_;
    if (hex_) {
        return round_to_float(leading_, clamped(scale_ * 4 + exponent), sticky_, negative_);
    }
    return nearest_decimal(clamped(scale_ + exponent));
}

// leading_ * 10^power exactly in 128 bits where the digits all fit 64 bits and the power is
// small (the numbers people type), otherwise the C library's conversion of the kept digits.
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
    char text[text_size];
    write_decimal_text(text, power);
    return strtof_keeping_errno(text, negative_);
}

// "<digits>[1]e<power>": a final 1 stands for the nonzero digits that were not kept, which
// keeps the value on the right side of every halfway point. No point, so no locale matters.
void float_digits::write_decimal_text(char (&text)[text_size], std::int64_t power) const {
    char* end = text + std::min(count_, leading_digits);
    std::uint64_t leading = leading_;
    for (char* digit = end; digit != text; leading /= 10) {
        *--digit = static_cast<char>('0' + leading % 10);
    }
    for (int i = leading_digits; i < count_; ++i) {
        *end++ = later_[i - leading_digits];
    }
    if (sticky_) {
        *end++ = '1';
        --power;
    }
    *end++ = 'e';
    if (power < 0) {
        *end++ = '-';
    }
    char digits[24];
    int n = 0;
    for (std::uint64_t rest = static_cast<std::uint64_t>(power < 0 ? -power : power);
         n == 0 || rest != 0; rest /= 10) {
        digits[n++] = static_cast<char>('0' + rest % 10);
    }
    while (n > 0) {
        *end++ = digits[--n];
    }
    *end = '\0';
}

}  // namespace loan
