#include "arithmetic/fixed3.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

// From 10^18 on only the first 18 significant digits are written.
constexpr std::uint64_t ten_to_18 = 1'000'000'000'000'000'000ULL;

// Writes `size` chars at `at`; returns the end.
char* put(char* at, const char* chars, std::size_t size) {
    return std::copy_n(chars, size, at);
}

// Writes the decimal digits of value, each in its place; returns the end.
char* put_decimal(char* at, std::uint64_t value) {
    const int length = decimal_length(value);
    write_decimal(at + length, value, length);
    return at + length;
}

// value / divisor, rounded to nearest with exact halves to even; divisor is even.
uint128 divide_half_even(uint128 value, uint128 divisor) {
    uint128 quotient = value / divisor;
    const uint128 remainder = value % divisor;
    const uint128 half = divisor / 2;
    if (rounds_up_half_even(remainder, half, (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

// A whole number of 10^18 or more (below 2^128): its first 18 significant digits, rounded,
// then zeros. Rounding up may carry into a 19th digit (999... becomes 1000...), still followed
// by the right number of zeros.
char* put_large_whole(char* at, uint128 whole) {
    int dropped = 0;
    uint128 divisor = 1;
    for (uint128 rest = whole; rest >= ten_to_18; rest /= 10) {
        divisor *= 10;
        ++dropped;
    }
    const uint128 leading = divide_half_even(whole, divisor);
    // leading is below 10^19, so it fits 64 bits.
    at = put_decimal(at, static_cast<std::uint64_t>(leading));
    return std::fill_n(at, dropped, '0');
}

}  // namespace

char* put_fixed3(char* at, float value) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));
    if (fields.biased_exponent == single_max_biased) {
        at = put(at, fields.negative ? "-" : "+", 1);
        return put(at, fields.fraction != 0 ? "NAN" : "INF", 3);
    }
    if (fields.negative) {
        *at++ = '-';
    }

    // |value| = significand * 2^exponent exactly, the significand below 2^24.
    const std::uint64_t significand = single_significand(fields);
    const int exponent = single_unit_exponent(fields.biased_exponent);

    if (exponent >= 0) {
        // A whole number below 2^128; shifted by less than 40 it is below 2^63.
        if (exponent < 40 && (significand << exponent) < ten_to_18) {
            at = put_decimal(at, significand << exponent);
        } else {
            at = put_large_whole(at, static_cast<uint128>(significand) << exponent);
        }
        return put(at, ".000", 4);
    }

    // Thousandths: significand * 1000 / 2^-exponent, rounded half to even. The product is below
    // 2^34, so from a shift of 35 on it is below half the divisor and rounds to zero.
    const int shift = -exponent;
    const std::uint64_t scaled = significand * 1000;
    std::uint64_t thousandths = 0;
    if (shift < 35) {
        thousandths = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rounds_up_half_even(remainder, half, (thousandths & 1) != 0)) {
            ++thousandths;
        }
    }
    // Below 2^34 thousandths: the whole part, below 2^24, the point and three decimals.
    const auto whole = static_cast<std::uint32_t>(thousandths / 1000);
    const auto decimals = static_cast<unsigned>(thousandths - std::uint64_t{whole} * 1000);
    char* const point = put_decimal(at, whole);
    point[0] = '.';
    point[1] = static_cast<char>('0' + decimals / 100);
    write_decimal(point + 4, decimals % 100, 2);
    return point + 4;
}

fixed3_text format_fixed3(float value) {
    fixed3_text text;
    text.size = static_cast<std::size_t>(put_fixed3(text.chars, value) - text.chars);
    return text;
}

}  // namespace loan
