#include "arithmetic/fixed3.h"

#include <bit>
#include <cstdint>

#include "arithmetic/uint128.h"

namespace loan {
namespace {

using u128 = uint128;

constexpr int max_significant_digits = 18;

std::string decimal(u128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// value / divisor, rounded to nearest with exact halves to even; divisor is even.
u128 divide_half_even(u128 value, u128 divisor) {
    u128 quotient = value / divisor;
    const u128 remainder = value % divisor;
    const u128 half = divisor / 2;
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

// A whole number, limited to its first 18 significant digits followed by zeros.
std::string whole_digits(u128 whole) {
    const std::string digits = decimal(whole);
    if (digits.size() <= max_significant_digits) {
        return digits;
    }
    const std::size_t dropped = digits.size() - max_significant_digits;
    u128 divisor = 1;
    for (std::size_t i = 0; i < dropped; ++i) {
        divisor *= 10;
    }
    return decimal(divide_half_even(whole, divisor)) + std::string(dropped, '0');
}

}  // namespace

std::string format_fixed3(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t biased_exponent = (bits >> 23) & 0xFFU;
    const std::uint32_t fraction = bits & 0x7FFFFFU;

    if (biased_exponent == 0xFFU) {
        return std::string(negative ? "-" : "+") + (fraction != 0 ? "NAN" : "INF");
    }

    // |value| = significand * 2^exponent exactly.
    const u128 significand = biased_exponent != 0 ? (fraction | 0x800000U) : fraction;
    const int exponent = biased_exponent != 0 ? static_cast<int>(biased_exponent) - 150 : -149;

    std::string text = negative ? "-" : "";
    if (exponent >= 0) {
        // A whole number below 2^128.
        return text + whole_digits(significand << exponent) + ".000";
    }

    // Thousandths: significand * 1000 / 2^-exponent, below 2^34, rounded half to even.
    const int shift = -exponent;
    const u128 scaled = significand * 1000;
    u128 thousandths = 0;
    if (shift < 64) {
        thousandths = divide_half_even(scaled, static_cast<u128>(1) << shift);
    }  // else the quotient is below 2^-29 and rounds to zero
    const std::string fraction_digits = decimal(thousandths % 1000);
    return text + decimal(thousandths / 1000) + "." + std::string(3 - fraction_digits.size(), '0') +
           fraction_digits;
}

}  // namespace loan
