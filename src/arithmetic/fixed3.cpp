#include "arithmetic/fixed3.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/thousandths.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

// A bound above every number of thousandths a value below 2^24 has.
constexpr std::int64_t below_2_to_24_bound = std::int64_t{1} << 40;

// From 10^18 on only the first 18 significant digits are written.
constexpr std::uint64_t ten_to_18 = 1'000'000'000'000'000'000ULL;

// Appends text to a fixed3_text, which always has room for the longest one (copied in place:
// each call's length is a constant).
void append(fixed3_text& text, const char* chars, std::size_t size) {
    std::copy_n(chars, size, text.chars + text.size);
    text.size += size;
}

// Appends the decimal digits of value, each written in its place.
void append_decimal(fixed3_text& text, std::uint64_t value) {
    const int length = decimal_length(value);
    write_decimal(text.chars + text.size + length, value, length);
    text.size += static_cast<std::size_t>(length);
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
void append_large_whole(fixed3_text& text, uint128 whole) {
    int dropped = 0;
    uint128 divisor = 1;
    for (uint128 rest = whole; rest >= ten_to_18; rest /= 10) {
        divisor *= 10;
        ++dropped;
    }
    const uint128 leading = divide_half_even(whole, divisor);
    // leading is below 10^19, so it fits 64 bits.
    append_decimal(text, static_cast<std::uint64_t>(leading));
    std::memset(text.chars + text.size, '0', static_cast<std::size_t>(dropped));
    text.size += static_cast<std::size_t>(dropped);
}

}  // namespace

fixed3_text format_fixed3(float value) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));

    fixed3_text text;
    text.size = 0;
    if (fields.biased_exponent == single_max_biased) {
        append(text, fields.negative ? "-" : "+", 1);
        append(text, fields.fraction != 0 ? "NAN" : "INF", 3);
        return text;
    }
    if (fields.negative) {
        append(text, "-", 1);
    }

    // |value| = significand * 2^exponent exactly, the significand below 2^24.
    const std::uint64_t significand = single_significand(fields);
    const int exponent = single_unit_exponent(fields.biased_exponent);

    if (exponent >= 0) {
        // A whole number below 2^128; shifted by less than 40 it is below 2^63.
        if (exponent < 40 && (significand << exponent) < ten_to_18) {
            append_decimal(text, significand << exponent);
        } else {
            append_large_whole(text, static_cast<uint128>(significand) << exponent);
        }
        append(text, ".000", 4);
        return text;
    }

    // Below 2^24, so below 2^34 thousandths: within every limit.
    std::int64_t thousandths = 0;
    thousandths_of(std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) & ~single_sign_bit),
                   below_2_to_24_bound, thousandths);
    // Below 2^34 thousandths: the whole part, the point and three decimals.
    const char* const end = put_thousandths(text.chars + text.size, thousandths);
    text.size = static_cast<std::size_t>(end - text.chars);
    return text;
}

}  // namespace loan
