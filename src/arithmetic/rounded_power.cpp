#include "arithmetic/rounded_power.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "arithmetic/multiword.h"
#include "arithmetic/power_tables.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/size_annotations.h"
#include "arithmetic/uint128.h"

// How the power is found.
//
// Exact cases first. Write r = a 2^e and n = k 2^s with a and k odd. r^n is a representable
// value or a midpoint between two only if it is c 2^E with c odd of at most 65 bits: for a whole
// n (s >= 0) that is a^n with a^n < 2^65, or a = 1; for a negative whole n only a = 1; for a
// fractional n (s < 0, j = -s) r^n is rational only if a is a perfect 2^j-th power b^(2^j) and
// 2^j divides e, and then r^n = (b 2^(e / 2^j))^k, the whole case again. These are found and
// rounded exactly.
//
// Every other r^n is neither representable nor a midpoint, so it is rounded from an approximation
// with a proven error bound, which decides the rounding when the approximation lies farther
// than the bound from the midpoint between its two neighbours.
//
// A positive r with a whole n from 1 to 2^12 - 1, the power of a loan paid monthly or weekly, is
// first taken by squaring: r = m 2^e with m in [1/2, 1), and r^n = M 2^E built from the top bit of
// n down as M <- M^2, then M <- M m where the bit is set, each product in the two-limb format below
// (127 fraction bits), cut, and doubled back into [1/2, 1) when it falls below. A product is at
// least 1/4, so the cut puts it below the exact one by less than u = 2^-125 relatively, and m
// is exact; every value stays at or below the exact one. If M is below the exact value by a
// relative eta, M^2 cut is below by at most 1 - (1 - eta)^2 (1 - u) <= 2 eta + u, and M m cut
// by eta + u: after the s = bit_length(n) - 1 steps, eta is at most 2 u (2^s - 1) < 2^(s+1) u.
// Doubled to a 128-bit significand below 2^128 units, that is an error below 2^(s+4) units;
// 2^(s+5) is the bound used, below 2^17 units. The 64 bits below the kept ones put the midpoint
// 2^63 units from either neighbour, so about one power in 2^46 is left to the evaluation below
// (and every exact midpoint, which the exact case above then finds). The result is only taken
// with E from -1020 to 1020: then |n ln r| is below 1021 ln 2 < 708, inside the double range,
// and the value is normal in the extended format.
//
// Otherwise the approximation is 2^L, L = n log2|r|, with a proven error bound: when the
// approximation lies farther than the bound from the midpoint between its two neighbours, the
// rounding is that of the exact value. Otherwise the evaluation is repeated with 256-bit words,
// whose bound is below 2^-210 relative: a few hundred single-precision pairs are expected to need
// it, and none to need more (the estimate closes this comment).
//
// The evaluation, with u = 2^-(64 W - 1) the unit of the W-limb fixed-point format (one integer
// bit), every product rounded down (an error below 1 u), every table entry rounded down (below
// 1 u):
//
// log2 m, m = a 2^-23 in [1, 2) (a normalised to 24 bits): m = c1 c2 (1 + u2) with c1 = 1 + i/2^7
// (i from the top 7 fraction bits of m, so u1 = (m - c1) / c1 < 2^-7, the difference m - c1
// exact, the product with the tabulated 1 / c1 off by below 1.01 u), c2 = 1 + i'/2^14 from the
// next 7 bits of u1, u2 = (u1 - (c2 - 1)) / c2 < 2^-14 (off by below 1.01 u), and log2(1 + u2)
// by the alternating series of ln(1 + u2) to u2^8 (W = 2) or u2^18 (W = 4), its coefficients
// 1/k times log2 e (each tabulated), whose remainder is below 2^-128 or 2^-256, in Horner form
// (off by below 1.01 u); errors in u1 and u2 move the logarithm by at most 1.443 times as much,
// since d log2(1 + u) / du <= log2 e, so by below 2.92 u. For W = 2 the brackets from the fifth
// coefficient inwards are carried in the top limb alone (u2, the coefficients and each product
// cut to 63 fraction bits, each bracket off by below 3.01 2^-63 < 2^-61); an error in the bracket
// from the k-th coefficient reaches log2(1 + u2) multiplied by u2^k, so these add below
// 2^-70 2^-61 = 2^-4 u. So log2(1 + u2) is off by below 2.92 u + 1.01 u + 2^-4 u and the
// series' remainder, 0.5 u: below 4.5 u; and with the two tabulated logarithms log2 m is off by
// below 6.5 u. The bound used is 16 u, a safety margin of more than twice that against a slip in
// this account (the largest error over all 2^23 significands, measured against the 256-bit
// evaluation, is 5.92 u); as a power of two it makes the bound of L a power of two as well.
//
// L = n (e' + log2 m), e' the exponent of m, is formed exactly from that approximation (k odd
// < 2^24 times it, then scaled by 2^s, rounded down when s < 0), so L is off by below
// |n| 16 u + 1 u <= 2^(x + 5) u with x = max(bit_length(k) + s, 0): |n| < 2^x makes the first
// term below 2^(x + 4) u, and the 1 u of the scaling is at most as much again. The range rules
// keep |n| below 2^34, so this is below 2^-87.
//
// 2^L = 2^I 2^F with I whole and F in [0, 1): 2^F = 2^(i/2^7) 2^(i'/2^14) 2^z with z < 2^-14
// the rest of F (exact), 2^z by the series of exp(z ln 2) to the power 7 (W = 2) or 15 (W = 4),
// in z with the coefficients (ln 2)^k / k! (each tabulated), remainder below 2^-131.5 or 2^-276,
// all terms and products rounded down (so the value stays below 2); for W = 2 the brackets from
// the fifth coefficient inwards in the top limb alone, as for the logarithm, which adds below
// 3.01 2^-63 2^-70 < 0.047 u. The tabulated powers are off by 1 u each; the series by below
// 1.1 u (1 u from its last product, below 2^-4.5 u < 0.045 u from its remainder, 0.047 u from
// the top-limb brackets, and the errors of the inner brackets and coefficients, shrunk by z,
// below 0.001 u); their products by 5 u and 8.2 u. 2^F is off by below 8.2 u plus 2 ln 2 times
// the error of F (the slope of 2^F is below 2 ln 2 on [0, 1)), so 2^F is within
// 2 (2^(x + 5)) + 8.2 u <= 2^(x + 7) u of the exact power, since 2^(x + 6) >= 64 > 8.2. When
// it comes out below 1 (F near 0, the exact 2^F at least 1, the approximation rounded down) it
// is doubled to put its leading bit in place, and so is its error: 2^(x + 8) u.
//
// How many pairs each stage leaves undecided, an estimate. The 64 W - 64 bits below the kept ones
// put the midpoint at 2^(64 W - 65) u from either neighbour; the rounding is undecided when the
// approximation lies within its bound 2^e u, e = x + 7 (x + 8), of the midpoint. Taking those
// low bits as evenly spread (nothing in the power favours a midpoint: the exact ones and
// representable values, the only ones that fall on a midpoint or a neighbour, are found apart),
// the chance is 2^(e + 65 - 64 W): 2^(x - 56) for W = 2 (2^(x - 55) doubled). The pairs by x:
// - x = 0, 0 < |n| < 1: at most 2^31 values of n with 2^31 of r (r > 0 for a fractional n),
//   2^62 pairs, 2^6 expected.
// - x from 1 to 7, |n| below 128: 2^24 values of n for each x, with every r (about 2^31, the
//   negative r only with the few whole n), 2^(x - 1) each, 2^7 together.
// - x from 8 to 34, n past the extended range: the double range rule leaves |n log2|r|| below
//   1024, so |log2|r|| < 2^(11 - x): about 2^(35 - x) values of r (2^23 in each binade, or for
//   x > 11 about 3 ln 2 2^(34 - x) beside 1, twice as dense below it), 2^(59 - x) pairs and 2^3
//   expected for each x, about 2^8 together.
// So a few hundred of the 2^64 pairs need the 256-bit stage; a pair with a long n is the
// likeliest (2^-25 for x = 31). A search along n at
// r = 1 + 2^-23 found one: 0x1.1d2bcap+30, the case "needs_the_wider_evaluation" of the MPFR
// test (power_reference_test.cpp) and a row of the committed MPFR table (power_table_test.cpp).
// Drawing 1.6e8 pairs with x from 31 to 33 and r just above 1 sent 11 to the second stage, where
// the estimate gives 9. For W = 4 every chance is 2^-128 times smaller: about 2^-119 pairs are
// expected to be left undecided by the second stage, that is none.

namespace loan {
namespace {

namespace tables = power_tables;

// A finite non-zero float as sign, odd integer and exponent: value = odd * 2^exponent.
struct float_parts {
    bool negative;
    std::uint32_t odd;
    int exponent;
};

// Declared inline, so that the compiler keeps it inline in the power at -O2.
inline float_parts split(float value) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));
    const std::uint32_t significand = single_significand(fields);
    const int zeros = std::countr_zero(significand);
    return {fields.negative, significand >> zeros,
            single_unit_exponent(fields.biased_exponent) + zeros};
}

int bit_length(std::uint64_t value) {
    return 64 - std::countl_zero(value);
}

template <int W>
multiword<W> entry(const tables::limbs256& limbs) {
    multiword<W> x;
    LOAN_UNROLL(16)
    for (int i = 0; i < W; ++i) {
        x.limb[W - 1 - i] = limbs[i];
    }
    return x;
}

// The tables' steps: the top 7 and the next 7 bits of a fraction pick the coarse and the fine
// entry (128 of each).
constexpr int step_bits = 7;
constexpr unsigned step_mask = (1U << step_bits) - 1;

// The series lengths for each word size: the highest power of u2 or z kept. Each is the shortest
// whose remainder fits the error counted for it above (u2, z < 2^-14; u = 2^-127 or 2^-255):
// - log2(1 + u2), alternating, off by below its first dropped term, log2 e u2^(N+1) / (N + 1),
//   counted as half a unit: 2^-128.6 < 2^-128 for N = 8 (N = 7 would leave 2^-114.5), and
//   2^-269.7 < 2^-256 for N = 18 (N = 17 would leave 2^-255.6).
// - 2^z, every term positive, off by just above its first dropped term, (z ln 2)^(N+1) / (N + 1)!,
//   counted as 2^-4.5 u: 2^-131.53 < 2^-131.5 for N = 7 (N = 6 would leave 2^-114), and
//   2^-276.7 < 2^-259.5 for N = 15 (N = 14 would leave 2^-258.2).
template <int W>
inline constexpr int log_terms = W == 2 ? 8 : 18;
template <int W>
inline constexpr int exp_terms = W == 2 ? 7 : 15;

// With two limbs, the series' innermost brackets, from the term of this power on, are carried
// in the top limb alone. A bracket so carried is off by below 3.01 2^-63 < 2^-61 (its coefficient
// and x each cut to 63 fraction bits, its product rounded down, the inner bracket's error shrunk
// by x), and reaches the result multiplied by x^k < 2^-14k: for k = 5 by below 2^-70 2^-61 =
// 2^-131 = 2^-4 u, the share counted for it above. From 4 on it would cost 2^-117 = 2^10 u.
constexpr int short_terms_from = 5;

// The top limb of a two-limb number, as a one-limb number of the same format (one integer bit),
// rounded down; and back.
multiword<1> top_limb(const multiword<2>& x) {
    return multiword<1>{{x.limb[1]}};
}
multiword<2> from_top_limb(const multiword<1>& x) {
    return multiword<2>{{0, x.limb[0]}};
}

// How the brackets of a series in Horner form go: c - x (inner), or c + x (inner).
enum class series_signs { alternating, positive };

template <series_signs S, int V>
LOAN_ALWAYS_INLINE inline multiword<V> horner_step(const multiword<V>& c, const multiword<V>& x,
                                                   const multiword<V>& inner) {
    if constexpr (S == series_signs::alternating) {
        return c - multiply_fixed(x, inner);
    } else {
        return c + multiply_fixed(inner, x);
    }
}

// c_lowest +- x (c_(lowest + 1) +- x (... +- x c_highest)), the c_k tabulated, every product
// rounded down; with two limbs the brackets from c_short_terms_from inwards in the top limb alone.
// For an alternating series every bracket must be positive.
template <int W, series_signs S, int Lowest, int Highest, std::size_t Size>
LOAN_ALWAYS_INLINE inline multiword<W> horner(const tables::limbs256 (&coefficients)[Size],
                                              const multiword<W>& x) {
    static_assert(Lowest < short_terms_from && Highest < static_cast<int>(Size));
    int k = Highest;
    multiword<W> sum;
    if constexpr (W == 2) {
        const multiword<1> x_top = top_limb(x);
        multiword<1> inner = entry<1>(coefficients[k]);
        LOAN_UNROLL(16)
        for (--k; k >= short_terms_from; --k) {
            inner = horner_step<S>(entry<1>(coefficients[k]), x_top, inner);
        }
        sum = from_top_limb(inner);
    } else {
        sum = entry<W>(coefficients[k--]);
    }
    LOAN_UNROLL(16)
    for (; k >= Lowest; --k) {
        sum = horner_step<S>(entry<W>(coefficients[k]), x, sum);
    }
    return sum;
}

// log2(a 2^-23) for a 24-bit a with its top bit set: in [0, 1), within 16 u.
template <int W>
multiword<W> log2_significand(std::uint32_t a) {
    constexpr int fb = fraction_bits<W>;
    constexpr int coarse_shift = single_fraction_bits - step_bits;
    const unsigned coarse = (a >> coarse_shift) & step_mask;
    // (m - c1) 2^23
    const std::uint64_t above_coarse = a - (((1U << step_bits) + coarse) << coarse_shift);
    const multiword<W> u1 =
        multiply_fixed(shift_left(from_u64<W>(above_coarse), fb - single_fraction_bits),
                       entry<W>(tables::inverse_coarse[coarse]));
    const auto fine = static_cast<unsigned>(shift_right(u1, fb - 2 * step_bits).limb[0]);
    const multiword<W> u2 =
        multiply_fixed(low_bits(u1, fb - 2 * step_bits), entry<W>(tables::inverse_fine[fine]));
    // log2(1 + u2) = u2 (c1 - u2 (c2 - u2 (c3 - ...))), ck = log2 e / k; every bracket is
    // positive.
    const multiword<W> q =
        horner<W, series_signs::alternating, 1, log_terms<W>>(tables::log2_series, u2);
    return entry<W>(tables::log2_coarse[coarse]) + entry<W>(tables::log2_fine[fine]) +
           multiply_fixed(u2, q);
}

// 2^f for f in [0, 1): in (1/2, 2), below and within 8.2 u plus 2 ln 2 times f's error.
template <int W>
multiword<W> exp2_fraction(const multiword<W>& f) {
    constexpr int fb = fraction_bits<W>;
    const auto coarse = static_cast<unsigned>(shift_right(f, fb - step_bits).limb[0]);
    const auto fine = static_cast<unsigned>(shift_right(f, fb - 2 * step_bits).limb[0] & step_mask);
    const multiword<W> z = low_bits(f, fb - 2 * step_bits);
    // 2^z = d0 + z (d1 + z (d2 + ...)), dk = (ln 2)^k / k!.
    const multiword<W> p =
        horner<W, series_signs::positive, 0, exp_terms<W>>(tables::exp2_series, z);
    return multiply_fixed(
        multiply_fixed(entry<W>(tables::exp2_coarse[coarse]), entry<W>(tables::exp2_fine[fine])),
        p);
}

// n log2|r| as sign, whole part and fraction, with its error bound 2^error_log2 u; or `huge`
// when |n log2|r|| >= 2^15.
template <int W>
struct log_product {
    bool negative;
    bool huge;
    int whole;
    multiword<W> fraction;
    int error_log2;
};

template <int W>
log_product<W> log2_times(const float_parts& r, const float_parts& n) {
    constexpr int fb = fraction_bits<W>;
    const int length = bit_length(r.odd);
    const int exponent = r.exponent + length - 1;  // r = m 2^exponent, m in [1, 2)
    const multiword<W> lambda = log2_significand<W>(r.odd << (single_precision - length));
    // |log2|r|| = whole_log + fraction_log.
    const bool log_negative = exponent < 0;
    const int whole_log = log_negative ? -exponent - 1 : exponent;
    const multiword<W> fraction_log = log_negative ? power_of_two<W>(fb) - lambda : lambda;
    const multiword<W + 1> magnitude =
        resize<W + 1>(fraction_log) +
        shift_left(from_u64<W + 1>(static_cast<std::uint64_t>(whole_log)), fb);
    // |L| = product 2^(n.exponent - fb), exact.
    multiword<W + 1> product = resize<W + 1>(multiply_wide(magnitude, n.odd));
    log_product<W> result{};
    result.negative = log_negative != n.negative;
    // |n| < 2^x: |n| times the logarithm's 16 u is below 2^(x + 4) u, and the 1 u lost when the
    // product is scaled down below at most as much again.
    const int x = std::max(bit_length(n.odd) + n.exponent, 0);
    result.error_log2 = x + 5;
    if (bit_length(product) - 1 + n.exponent - fb >= 15) {
        result.huge = true;
        return result;
    }
    product = n.exponent >= 0 ? shift_left(product, n.exponent) : shift_right(product, -n.exponent);
    result.whole = static_cast<int>(shift_right(product, fb).limb[0]);
    result.fraction = resize<W>(low_bits(product, fb));
    return result;
}

// The rounding of s 2^(exponent - fb) (s with its top bit set) to the extended format, and
// whether it is certain given an error below 2^error_log2 u (error_log2 < 0: s is exact, and
// a tie goes to the even value).
struct rounding {
    extended_fields value;
    bool certain;
};

// Whether a value cut to its bits from `shift` up goes one up, given the bits below, `rest`, and
// whether that is certain given an error below 2^error_log2 of rest's units (error_log2 < 0:
// rest is exact, and a tie goes to the even value).
struct round_decision {
    bool up;
    bool certain;
};

template <int V>
LOAN_ALWAYS_INLINE inline round_decision decide_rounding(const multiword<V>& rest, int shift,
                                                         bool kept_odd, int error_log2) {
    const multiword<V> half = power_of_two<V>(shift - 1);
    if (error_log2 < 0) {
        return {rounds_up_half_even(rest, half, kept_odd), true};
    }
    const bool up = !(rest < half);
    const multiword<V> distance = up ? rest - half : half - rest;
    return {up, error_log2 < shift - 1 && power_of_two<V>(error_log2) < distance};
}

template <int W>
rounding round_to_extended(bool negative, const multiword<W>& s, int exponent, int error_log2) {
    constexpr int fb = fraction_bits<W>;
    const auto fields = [&](int biased, std::uint64_t significand) {
        return extended_fields{negative, static_cast<std::uint16_t>(biased), significand};
    };
    if (exponent > extended_bias) {
        return {fields(extended_max_biased, extended_integer_bit), true};
    }
    // The bits below the last kept one: 64 W - 64 for a normal value, more for a subnormal.
    const int shift =
        std::max(fb - extended_fraction_bits, fb + extended_subnormal_unit - exponent);
    if (shift >= 64 * W + 2) {
        return {fields(0, 0), true};  // below a quarter of the smallest subnormal
    }
    std::uint64_t kept = 0;
    round_decision decision{};
    if (W == 2 && shift == 64) {
        // The common case, a normal value from two limbs: the top one kept, the low one the rest.
        kept = s.limb[1];
        decision = decide_rounding(multiword<1>{{s.limb[0]}}, shift, (kept & 1U) != 0, error_log2);
    } else {
        const multiword<W + 1> wide = resize<W + 1>(s);
        kept = shift_right(wide, shift).limb[0];
        decision = decide_rounding(low_bits(wide, shift), shift, (kept & 1U) != 0, error_log2);
    }
    const bool up = decision.up;
    const bool certain = decision.certain;
    if (shift == fb - extended_fraction_bits && exponent >= extended_min_exponent) {
        if (up && ++kept == 0) {
            kept = extended_integer_bit;
            ++exponent;
        }
        const int biased = exponent + extended_bias;
        if (biased >= extended_max_biased) {
            return {fields(extended_max_biased, extended_integer_bit), certain};
        }
        return {fields(biased, kept), certain};
    }
    if (up) {
        ++kept;
    }
    // A subnormal; rounding up to 2^63 units gives the smallest normal value.
    return {fields(kept >= extended_integer_bit ? 1 : 0, kept), certain};
}

// r^n = odd 2^exponent exactly, odd < 2^65, when it is that.
struct exact_power_value {
    uint128 odd;
    int exponent;
};

// The integer square root of a 24-bit value when it is exact.
std::optional<std::uint32_t> exact_square_root(std::uint32_t value) {
    std::uint32_t root = 0;
    for (std::uint32_t bit = 1U << 12; bit != 0; bit >>= 1) {
        if ((root | bit) * (root | bit) <= value) {
            root |= bit;
        }
    }
    if (root * root != value) {
        return std::nullopt;
    }
    return root;
}

std::optional<exact_power_value> exact_power(const float_parts& r, const float_parts& n) {
    std::uint32_t base = r.odd;
    int step = r.exponent;
    if (n.exponent < 0) {
        // Past 7 levels no root is exact: 2^levels must divide the exponent, which is below 2^8
        // in size, and for an exponent of 0 the odd base (at least 3, as |r| != 1) would be a
        // 2^levels-th power below 2^24, which needs levels <= 3. The test also keeps the shift
        // in range.
        const int root_levels = -n.exponent;
        if (root_levels > 7 || step % (1 << root_levels) != 0) {
            return std::nullopt;
        }
        for (int level = 0; level < root_levels; ++level) {
            const std::optional<std::uint32_t> root = exact_square_root(base);
            if (!root) {
                return std::nullopt;
            }
            base = *root;
        }
        step /= 1 << root_levels;
    }
    // r^n = (base 2^step)^count, count = ±n.odd 2^max(n.exponent, 0).
    if (base == 1) {
        // |n log2|r|| < 2^15, so the count times the step fits easily.
        const int count = static_cast<int>(n.odd) << std::max(n.exponent, 0);
        return exact_power_value{static_cast<uint128>(std::uint64_t{1}),
                                 n.negative ? -count * step : count * step};
    }
    // From 2^7 on the count alone, at least 128, makes base^count (base >= 3) longer than 65
    // bits; the test also keeps the shift below in range.
    if (n.negative || n.exponent > 6) {
        return std::nullopt;
    }
    const std::uint64_t count = std::uint64_t{n.odd} << std::max(n.exponent, 0);
    // base^count >= 2^((bit_length(base) - 1) count): most powers are too long at once.
    if (static_cast<std::uint64_t>(bit_length(base) - 1) * count >= 65) {
        return std::nullopt;
    }
    const uint128 limit = static_cast<uint128>(std::uint64_t{1}) << 65;
    uint128 odd = static_cast<uint128>(std::uint64_t{1});
    for (std::uint64_t i = 0; i < count; ++i) {
        odd *= static_cast<uint128>(std::uint64_t{base});
        if (!(odd < limit)) {
            return std::nullopt;
        }
    }
    return exact_power_value{odd, static_cast<int>(count) * step};
}

// r^n from n log2|r|.
template <int W>
rounding approximate_power(bool negative, const log_product<W>& l) {
    constexpr int fb = fraction_bits<W>;
    int whole = l.whole;
    multiword<W> fraction = l.fraction;
    if (l.negative) {
        // 2^-(whole + fraction) = 2^(-whole - 1) 2^(1 - fraction).
        whole = -whole;
        if (!is_zero(fraction)) {
            whole -= 1;
            fraction = power_of_two<W>(fb) - fraction;
        }
    }
    multiword<W> s = exp2_fraction(fraction);
    // 2^F's slope is below 2 ln 2 < 2, so the fraction's error reaches it at most doubled; its
    // own 8.2 u fits in the second 2^(x + 6) u, which is at least 64 u: within 2^(x + 7) u.
    int error_log2 = l.error_log2 + 2;
    if (bit_length(s) <= fb) {
        // Below 1 (rounded down from an exact 2^F of at least 1): doubled, its error with it.
        s = shift_left(s, 1);
        whole -= 1;
        error_log2 += 1;
    }
    return round_to_extended(negative, s, whole, error_log2);
}

// The side of the double range on which n ln|r| lies (1 above, -1 below, 0 between) when the
// error bound of n log2|r| settles it.
template <int W>
std::optional<int> certain_range_side(const log_product<W>& l) {
    constexpr int fb = fraction_bits<W>;
    const int side = l.negative ? -1 : 1;
    if (l.huge) {
        return side;
    }
    // |L| against the bound 709.78125 log2 e = 1023 + b.
    const auto join = [](int whole, const multiword<W>& fraction) {
        return shift_left(from_u64<W + 1>(static_cast<std::uint64_t>(whole)), fb) +
               resize<W + 1>(fraction);
    };
    const multiword<W + 1> magnitude = join(l.whole, l.fraction);
    const multiword<W + 1> bound = join(1023, entry<W>(tables::range_bound[0]));
    const multiword<W + 1> error = power_of_two<W + 1>(l.error_log2);
    if (bound < magnitude) {
        if (error < magnitude - bound) {
            return side;
        }
    } else if (error < bound - magnitude) {
        return 0;
    }
    return std::nullopt;
}

#if LOAN_SHORT_CUTS
// A value M 2^exponent with M in [1/2, 1), in the two-limb fixed-point format.
struct scaled_power {
    multiword<2> m;
    int exponent;
};

// The product of two such, M cut to 127 fraction bits (so below the exact product by less than
// 2^-127, relatively 2^-125, as it is at least 1/4), then doubled if below 1/2.
LOAN_ALWAYS_INLINE inline scaled_power multiply_scaled(const scaled_power& a,
                                                       const scaled_power& b) {
    // Doubled or not by the product's top bit (bit 126), without a branch: which way a product
    // goes cannot be foreseen.
    const multiword<2> cut = multiply_fixed(a.m, b.m);
    const std::uint64_t below_half = 1 - (cut.limb[1] >> 62);
    return {{{cut.limb[0] << below_half,
              (cut.limb[1] << below_half) | ((cut.limb[0] >> 63) & below_half)}},
            a.exponent + b.exponent - static_cast<int>(below_half)};
}

// r^n by squaring, for r > 0 and a whole n from 1 to 2^12 - 1, when its rounding is certain and
// its exponent from -1020 to 1020 (see the account at the top). Past 12 bits of n (a daily
// loan's 14,600 payments in 40 years have 14) the chain of dependent products takes longer than
// the evaluation by logarithm, for all its fewer instructions; each exponent stays below 2^20 in
// size.
std::optional<extended_fields> power_by_squaring(const float_parts& r, const float_parts& n) {
    constexpr int most_bits = 12;
    const int n_bits = bit_length(n.odd) + n.exponent;
    if (r.negative || n.negative || n.exponent < 0 || n_bits > most_bits) {
        return std::nullopt;
    }
    const auto count = static_cast<std::uint32_t>(n.odd << n.exponent);
    const int length = bit_length(r.odd);
    const scaled_power base{shift_left(from_u64<2>(r.odd), fraction_bits<2> - length),
                            r.exponent + length};
    scaled_power power = base;
    for (int bit = n_bits - 2; bit >= 0; --bit) {
        power = multiply_scaled(power, power);
        if (((count >> bit) & 1U) != 0) {
            power = multiply_scaled(power, base);
        }
    }
    // r^n = s 2^(exponent - 127) with s = 2 M, its top bit set.
    const int exponent = power.exponent - 1;
    constexpr int widest_exponent = 1020;
    if (exponent < -widest_exponent || exponent > widest_exponent) {
        return std::nullopt;
    }
    const rounding rounded = round_to_extended(false, shift_left(power.m, 1), exponent, n_bits + 4);
    if (!rounded.certain) {
        return std::nullopt;
    }
    return rounded.value;
}

#endif

}  // namespace

ranged_power rounded_power(float r, float n, range_rule rule) {
    const float_parts base = split(r);
    const float_parts power = split(n);
#if LOAN_SHORT_CUTS
    if (const std::optional<extended_fields> squared = power_by_squaring(base, power)) {
        return {0, *squared};
    }
#endif
    // One logarithm for the range rule and the power.
    const log_product<2> log = log2_times<2>(base, power);
    if (rule == range_rule::double_range) {
        std::optional<int> side = certain_range_side(log);
        if (!side) {
            // Never equal: n ln|r| = 709.78125 would make the rational r a power of e with a
            // rational, non-zero exponent, which is transcendental. The wider evaluation
            // settles it.
            side = certain_range_side(log2_times<4>(base, power)).value_or(0);
        }
        if (*side != 0) {
            return {*side, {}};
        }
    }
    // A negative r comes with a whole n; the power is negative when n is odd.
    const bool negative = base.negative && power.exponent == 0;
    if (const std::optional<exact_power_value> exact = exact_power(base, power)) {
        const int length = bit_width(exact->odd);
        const uint128 top = exact->odd << (128 - length);
        const multiword<2> s{{low64(top), high64(top)}};
        return {0, round_to_extended(negative, s, exact->exponent + length - 1, -1).value};
    }
    const rounding first = approximate_power(negative, log);
    if (first.certain) {
        return {0, first.value};
    }
    // Correctly rounded when the second stage is certain. When it is not (no pair is expected to
    // get here, see the estimate above), the exact power lies within 2^-210 relative of a
    // midpoint, and the value is one of that midpoint's two neighbours: the correctly rounded
    // one, or the other when the approximation and the exact power fall on opposite sides.
    return {0, approximate_power(negative, log2_times<4>(base, power)).value};
}

}  // namespace loan
