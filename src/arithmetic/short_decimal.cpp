#include "arithmetic/short_decimal.h"

#include <bit>
#include <cstdint>

#include "arithmetic/binary_rounding.h"
#include "arithmetic/powers_of_five.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

// How the products decide. With w' = w 2^z (z leading zeros, so 2^63 <= w' < 2^64) and the
// table's 5^q = T 2^b (2^127 <= T < 2^128, b = floor(q log2 5) - 127):
//   w 10^q = w' T 2^(q - z + b) = (upper 2^64 + w' low) 2^(q - z + b),
// where upper = w' high, T = high 2^64 + low. For q >= 0, T is exact and so is the product: its
// top 128 bits with whether the low 64 are zero round exactly. For q < 0, T is below the exact
// significand T* = T + d by d < 1, so w 10^q 2^-(q - z + b + 64) lies strictly between
//   upper and upper + w' (as w' (low + d) < 2^64 w'), the first product alone, and
//   upper + floor(w' low / 2^64) and that plus 2, with the second product too.
// Within such an interval every value has the same nearest float unless it holds a midpoint
// between two floats. The interval is 2^-62 (then 2^-126) of the value wide, a midpoint's place
// in the 103 or more bits below a float's last one is as good as random, and so the first
// product decides all but one value in about 2^40 and the second all but one in 2^100, save one
// kind: the value that is a midpoint itself. Such a value is a binary fraction, w 10^q =
// (w / 5^-q) 2^q with 5^-q dividing w, which needs -q <= 27 (5^28 > 2^64); it is found and
// rounded exactly. What is left (no such case is known) goes to the caller, with the float
// below the midpoint.

namespace loan {
namespace {

static_assert(short_decimal_first_exponent == powers_of_five_first &&
              short_decimal_last_exponent == powers_of_five_last);

// The largest power of five below 2^64.
constexpr int largest_short_power_of_five = 27;

// Where the float's last bit falls in m 2^e, m = high 2^64 + low of 127 or 128 bits: the kept
// bits are high's from bit `shift` up (39 to 63; past 63 the value is near or below half the
// smallest subnormal), and `base` is the exponent field less one, 0 for a subnormal, whose kept
// bits have no integer bit. The exponent field so counts on from the integer bit, and a carry
// out of the significand, or out of the subnormals, lands on the next binade by itself.
struct cut {
    int shift;
    int base;
};

cut cut_at(std::uint64_t high, int e) {
    const int length = 64 + std::bit_width(high);
    const int lead = e + length - 1;
    const int below_normal = lead < single_min_exponent ? single_min_exponent - lead : 0;
    return {length - 64 - single_precision + below_normal, lead + single_bias - 1 + below_normal};
}

std::uint32_t encoding(std::uint64_t kept, int base) {
    if (base >= single_max_biased - 1) {
        return single_infinity_bits(false);
    }
    const std::uint32_t bits = (static_cast<std::uint32_t>(base) << single_fraction_bits) +
                               static_cast<std::uint32_t>(kept);
    return bits >= single_infinity_bits(false) ? single_infinity_bits(false) : bits;
}

// The nearest float to m 2^e exactly, m = high 2^64 + low of 127 or 128 bits, with a part
// below its last bit when `sticky`.
std::uint32_t nearest_exact(std::uint64_t high, std::uint64_t low, int e, bool sticky) {
    const cut c = cut_at(high, e);
    if (c.shift > 63) {
        return nearest_single_bits(make_uint128(high, low), e, sticky || low != 0);
    }
    const std::uint64_t kept = high >> c.shift;
    const std::uint64_t rest = high & ((std::uint64_t{1} << c.shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (c.shift - 1);
    const bool more = sticky || low != 0;
    const bool up = rest > half || (rest == half && (more || (kept & 1U) != 0));
    return encoding(kept + (up ? 1U : 0U), c.base);
}

// The nearest float to a value that lies strictly between m 2^e and (m + width) 2^e, m = high
// 2^64 + low of 127 or 128 bits: decided when no midpoint between two floats lies above m and
// below m + width, otherwise the float below the one midpoint there.
short_decimal_result nearest_within(std::uint64_t high, std::uint64_t low, int e,
                                    std::uint64_t width) {
    const cut c = cut_at(high, e);
    if (c.shift > 63) {
        return {0, false};  // near or below half the smallest subnormal: the float below is 0
    }
    const std::uint64_t kept = high >> c.shift;
    const std::uint64_t rest = high & ((std::uint64_t{1} << c.shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (c.shift - 1);
    if (rest >= half) {
        return {encoding(kept + 1, c.base), true};  // m at the midpoint or past it
    }
    // The midpoint is (half - rest) 2^64 - low above m: within the width only from one unit of
    // the top word on.
    const bool reached = half - rest == 1 && low > 0 - width;
    return {encoding(kept, c.base), !reached};
}

// 5^k for k from 1 to largest_short_power_of_five, from the table.
std::uint64_t short_power_of_five(int k) {
    return powers_of_five[k - powers_of_five_first].high >> (63 - floor_log2_power_of_five(k));
}

}  // namespace

short_decimal_result nearest_short_decimal(std::uint64_t w, int q) {
    if (q == 0 && w < single_integer_bit << 1) {
        // A whole number below 2^24 is a float itself: its significand w shifted to 24 bits,
        // whose integer bit carries the exponent field one up from width + 125.
        const int width = std::bit_width(w);
        return {(static_cast<std::uint32_t>(width + single_bias - 2) << single_fraction_bits) +
                    static_cast<std::uint32_t>(w << (single_precision - width)),
                true};
    }
    const power_of_five& t = powers_of_five[q - powers_of_five_first];
    const int zeros = std::countl_zero(w);
    const std::uint64_t shifted = w << zeros;
    const int e = q - zeros + floor_log2_power_of_five(q) - 127 + 64;
    const uint128 upper = uint128{shifted} * t.high;
    if (q >= 0) {
        const uint128 lower = t.low != 0 ? uint128{shifted} * t.low : uint128{0};
        const uint128 sum = upper + high64(lower);
        return {nearest_exact(high64(sum), low64(sum), e, low64(lower) != 0), true};
    }
    const short_decimal_result first = nearest_within(high64(upper), low64(upper), e, shifted);
    if (first.decided) {
        return first;
    }
    const uint128 sum = upper + high64(uint128{shifted} * t.low);
    const short_decimal_result second = nearest_within(high64(sum), low64(sum), e, 2);
    if (second.decided || -q > largest_short_power_of_five) {
        return second;
    }
    const std::uint64_t divisor = short_power_of_five(-q);
    if (w % divisor == 0) {
        return {nearest_single_bits(w / divisor, q, false), true};
    }
    return second;
}

}  // namespace loan
