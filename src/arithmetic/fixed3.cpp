#include "arithmetic/fixed3.h"

#include <bit>
#include <cstdint>

#include "arithmetic/uint128.h"

namespace loan {
namespace {

constexpr int max_significant_digits = 18;

std::string decimal(uint128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// value / divisor, rounded to nearest with exact halves to even; divisor is even.
uint128 divide_half_even(uint128 value, uint128 divisor) {
    uint128 quotient = value / divisor;
    const uint128 remainder = value % divisor;
    const uint128 half = divisor / 2;
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

// A whole number, limited to its first 18 significant digits followed by zeros.
std::string whole_digits(uint128 whole) {
    const std::string digits = decimal(whole);
    if (digits.size() <= max_significant_digits) {
        return digits;
    }
    const std::size_t dropped = digits.size() - max_significant_digits;
    uint128 divisor = 1;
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
    const uint128 significand = biased_exponent != 0 ? (fraction | 0x800000U) : fraction;
    const int exponent = biased_exponent != 0 ? static_cast<int>(biased_exponent) - 150 : -149;

    std::string text = negative ? "-" : "";
    if (exponent >= 0) {
        // A whole number below 2^128.
        return text + whole_digits(significand << exponent) + ".000";
    }

    // Thousandths: significand * 1000 / 2^-exponent, below 2^34, rounded half to even.
    const int shift = -exponent;
    const uint128 scaled = significand * 1000;
    uint128 thousandths = 0;
    if (shift < 64) {
        thousandths = divide_half_even(scaled, static_cast<uint128>(1) << shift);
    }  // else the quotient is below 2^-29 and rounds to zero
    const std::string fraction_digits = decimal(thousandths % 1000);
    return text + decimal(thousandths / 1000) + "." + std::string(3 - fraction_digits.size(), '0') +
           fraction_digits;
}

}  // namespace loan
