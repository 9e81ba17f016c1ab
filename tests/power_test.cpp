#include "arithmetic/power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/soft_extended.h"
#include "support/hardware_extended.h"

namespace {

using loan::soft_extended;

constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

soft_extended power_of_two(int exponent) {
    return soft_extended::from_bits(static_cast<std::uint16_t>(16383 + exponent), integer_bit);
}

struct power_case {
    const char* name;
    float r;
    float n;
    soft_extended expected;  // compared bit for bit; a NaN matches any NaN of the same sign
    std::vector<std::string> reports;
};

void PrintTo(const power_case& c, std::ostream* os) {
    *os << c.name;
}

template <class Extended>
soft_extended as_soft(Extended value) {
    if constexpr (std::is_same_v<Extended, soft_extended>) {
        return value;
    } else {
        return from_hardware(value);
    }
}

template <class Extended>
void check(const power_case& c) {
    std::vector<std::string> reports;
    const soft_extended g =
        as_soft(loan::checked_pow<Extended>(c.r, c.n, [&](const char* function, const char* kind) {
            reports.push_back(std::string(function) + ": " + kind);
        }));
    if (c.expected.is_nan()) {
        EXPECT_TRUE(g.is_nan());
        EXPECT_EQ(g.sign_exponent(), c.expected.sign_exponent());
    } else {
        EXPECT_EQ(g.sign_exponent(), c.expected.sign_exponent());
        EXPECT_EQ(g.significand(), c.expected.significand());
    }
    EXPECT_EQ(reports, c.reports);
}

class checked_pow_test : public testing::TestWithParam<power_case> {};

TEST_P(checked_pow_test, applies_the_range_rules_in_hardware) {
    if (!loan::long_double_is_extended) {
        GTEST_SKIP() << "this host's long double is not the extended format";
    }
    check<long double>(GetParam());
}

TEST_P(checked_pow_test, applies_the_range_rules_in_software) {
    check<soft_extended>(GetParam());
}

const soft_extended largest_double(DBL_MAX);

INSTANTIATE_TEST_SUITE_P(
    table, checked_pow_test,
    testing::Values(
        power_case{"zero_base_positive_power", 0.0F, 5.0F, soft_extended(0.0), {}},
        power_case{"zero_base_zero_power", 0.0F, 0.0F, soft_extended(1.0), {"pow: DOMAIN"}},
        power_case{"zero_base_negative_power", 0.0F, -3.0F, largest_double, {"pow: DOMAIN"}},
        power_case{"negative_base_fractional_power",
                   -2.0F,
                   0.5F,
                   soft_extended(-std::numeric_limits<double>::quiet_NaN()),
                   {"pow: DOMAIN"}},
        power_case{"negative_base_whole_power", -2.0F, 3.0F, soft_extended(-8.0), {}},
        power_case{"zero_power", 1.5F, 0.0F, soft_extended(1.0), {}},
        power_case{"unit_base", 1.0F, 96000.0F, soft_extended(1.0), {}},
        // 96000 * ln 1.01 is about 955, past the double-precision range.
        power_case{"overflow", 1.01F, 96000.0F, largest_double, {"pow: OVERFLOW"}},
        power_case{"overflow_odd_negative", -1.01F, 96001.0F, -largest_double, {"pow: OVERFLOW"}},
        power_case{"overflow_even_negative", -1.01F, 96000.0F, largest_double, {"pow: OVERFLOW"}},
        // 96000 * ln 0.99 is about -965: zero, silently.
        power_case{"underflow", 0.99F, 96000.0F, soft_extended(0.0), {}},
        // A whole power from -127 to 127 keeps the extended range: (2^127)^127 = 2^16129.
        power_case{"extended_range", 0x1p127F, 127.0F, power_of_two(16129), {}},
        power_case{"extended_range_negative", 0x1p127F, -127.0F, power_of_two(-16129), {}},
        // Just past it, the double-precision range rules apply again: 128 * ln 2^127 >> 709.
        power_case{"whole_power_past_127", 0x1p127F, 128.0F, largest_double, {"pow: OVERFLOW"}},
        // Inside the double range past 127: 2^-1 raised to 1000 is exactly 2^-1000.
        power_case{"double_range", 0.5F, 1000.0F, power_of_two(-1000), {}},
        power_case{"fractional_power", 4.0F, 0.5F, soft_extended(2.0), {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

// Exact powers come out exact, and a power halfway between two extended values takes the one
// with the even significand. The expected values are worked out by hand from the integers.
soft_extended with_significand(int exponent, std::uint64_t significand, bool negative = false) {
    return soft_extended::from_bits(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) + 16383 + exponent), significand);
}

INSTANTIATE_TEST_SUITE_P(
    exact, checked_pow_test,
    testing::Values(
        // 1.5625 = 25 / 16 = (5 / 4)^2.
        power_case{"square_root", 1.5625F, 0.5F, soft_extended(1.25), {}},
        // 20736 = 3^4 2^8, so 20736^0.75 = (3 * 4)^3 = 1728.
        power_case{"fourth_root_cubed", 20736.0F, 0.75F, soft_extended(1728.0), {}},
        // 2^-128 (a subnormal float) to the power 1/128 is 1/2.
        power_case{"root_of_a_power_of_two", 0x1p-128F, 0.0078125F, soft_extended(0.5), {}},
        // 3^40 = 12157665459056928801 has 64 bits: exact.
        power_case{"sixty_four_bits", 3.0F, 40.0F, with_significand(63, 12157665459056928801U), {}},
        // 3^41 = 36472996377170786403 has 65 bits and ends in 1: halfway between
        // 2 * 18236498188585393201 and 2 * 18236498188585393202, the even one.
        power_case{"tie_to_even", 3.0F, 41.0F, with_significand(64, 18236498188585393202U), {}},
        power_case{"tie_to_even_negative",
                   -3.0F,
                   41.0F,
                   with_significand(64, 18236498188585393202U, true),
                   {}},
        // 1.5^40 = 3^40 / 2^40.
        power_case{"short_fraction", 1.5F, 40.0F, with_significand(23, 12157665459056928801U), {}},
        // (-1/2)^-127 = -2^127.
        power_case{
            "negative_power_of_two", -0.5F, -127.0F, power_of_two(127) * soft_extended(-1.0), {}},
        // (2^-149)^110 = 2^-16390, a subnormal: 2^55 units of 2^-16445.
        power_case{"subnormal_result",
                   0x1p-149F,
                   110.0F,
                   soft_extended::from_bits(0, std::uint64_t{1} << 55),
                   {}},
        // (2^-149)^127 = 2^-18923 is far below the smallest subnormal, and its reciprocal far
        // above the largest value.
        power_case{"underflow_to_zero", 0x1p-149F, 127.0F, soft_extended(0.0), {}},
        power_case{"overflow_to_infinity",
                   0x1p-149F,
                   -127.0F,
                   soft_extended(std::numeric_limits<double>::infinity()),
                   {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

// Special operands give what the C library's pow gives.
INSTANTIATE_TEST_SUITE_P(
    special, checked_pow_test,
    testing::Values(
        power_case{"not_a_number_to_zero",
                   std::numeric_limits<float>::quiet_NaN(),
                   0.0F,
                   soft_extended(1.0),
                   {}},
        power_case{"one_to_not_a_number",
                   1.0F,
                   std::numeric_limits<float>::quiet_NaN(),
                   soft_extended(1.0),
                   {}},
        power_case{"not_a_number_base",
                   std::numeric_limits<float>::quiet_NaN(),
                   2.0F,
                   soft_extended(std::numeric_limits<double>::quiet_NaN()),
                   {}},
        power_case{"minus_one_to_a_large_even_power", -1.0F, 0x1p40F, soft_extended(1.0), {}},
        power_case{"minus_one_to_an_odd_power", -1.0F, 1001.0F, soft_extended(-1.0), {}},
        power_case{"negative_infinity_odd",
                   -std::numeric_limits<float>::infinity(),
                   3.0F,
                   soft_extended(-std::numeric_limits<double>::infinity()),
                   {}},
        power_case{"negative_infinity_negative_odd",
                   -std::numeric_limits<float>::infinity(),
                   -3.0F,
                   soft_extended(-0.0),
                   {}},
        power_case{"infinity_past_127",
                   std::numeric_limits<float>::infinity(),
                   200.0F,
                   largest_double,
                   {"pow: OVERFLOW"}},
        power_case{"infinite_power_above_one",
                   1.5F,
                   std::numeric_limits<float>::infinity(),
                   largest_double,
                   {"pow: OVERFLOW"}},
        power_case{"infinite_power_below_one",
                   0.5F,
                   std::numeric_limits<float>::infinity(),
                   soft_extended(0.0),
                   {}},
        power_case{"one_to_an_infinite_power",
                   1.0F,
                   std::numeric_limits<float>::infinity(),
                   soft_extended(1.0),
                   {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

constexpr float infinity = std::numeric_limits<float>::infinity();

// Each side of n = 0 and of n = 1 for the bases with their own rules. The values are those of
// the C library's pow (C Annex F, IEEE 754): pow(+0, y > 0) = +0, pow(x, +-0) = 1 for any x,
// pow(+inf, y > 0) = +inf, pow(+inf, y < 0) = +0, and exact powers of an ordinary base. Then the
// program's range and domain rules, as power.h states them and the C library applies them when
// it checks its result against double precision: a zero base with n <= 0 is a DOMAIN error (the
// substitute 1 for n = 0, the largest double for n < 0); for a fractional n (no whole n from -127
// to 127, so the double range) n ln r is +inf for r = +inf and n > 0, past the largest double's
// logarithm 709.78: an OVERFLOW, the largest double; and -inf for n < 0, below the range: +0,
// silently. A whole n from -127 to 127 keeps the extended range, so +inf^1 is +inf itself.
// (0, 0) and (4, 0.5) are rows of the first table.
INSTANTIATE_TEST_SUITE_P(
    operand_boundaries, checked_pow_test,
    testing::Values(
        power_case{"zero_to_a_half", 0.0F, 0.5F, soft_extended(0.0), {}},
        power_case{"zero_to_one", 0.0F, 1.0F, soft_extended(0.0), {}},
        power_case{"zero_to_one_and_a_half", 0.0F, 1.5F, soft_extended(0.0), {}},
        power_case{"zero_to_minus_a_half", 0.0F, -0.5F, largest_double, {"pow: DOMAIN"}},
        power_case{"zero_to_minus_one", 0.0F, -1.0F, largest_double, {"pow: DOMAIN"}},
        power_case{"infinity_to_a_half", infinity, 0.5F, largest_double, {"pow: OVERFLOW"}},
        power_case{"infinity_to_one", infinity, 1.0F, soft_extended(infinity), {}},
        power_case{"infinity_to_one_and_a_half", infinity, 1.5F, largest_double, {"pow: OVERFLOW"}},
        power_case{"infinity_to_zero", infinity, 0.0F, soft_extended(1.0), {}},
        power_case{"infinity_to_minus_a_half", infinity, -0.5F, soft_extended(0.0), {}},
        power_case{"infinity_to_minus_one", infinity, -1.0F, soft_extended(0.0), {}},
        // pow(-inf, y) is -inf for an odd whole y > 0, -0 for an odd whole y < 0; a fractional
        // power of a negative base is the DOMAIN error, the negative not-a-number.
        power_case{"negative_infinity_to_one", -infinity, 1.0F, soft_extended(-infinity), {}},
        power_case{"negative_infinity_to_minus_one", -infinity, -1.0F, soft_extended(-0.0), {}},
        power_case{"negative_infinity_to_a_half",
                   -infinity,
                   0.5F,
                   soft_extended(-std::numeric_limits<double>::quiet_NaN()),
                   {"pow: DOMAIN"}},
        // Exact: 0.25 = 2^-2 to n is 2^(-2 n), 4 = 2^2 to n is 2^(2 n).
        power_case{"quarter_to_a_half", 0.25F, 0.5F, soft_extended(0.5), {}},
        power_case{"quarter_to_one", 0.25F, 1.0F, soft_extended(0.25), {}},
        power_case{"quarter_to_one_and_a_half", 0.25F, 1.5F, soft_extended(0.125), {}},
        power_case{"quarter_to_zero", 0.25F, 0.0F, soft_extended(1.0), {}},
        power_case{"quarter_to_minus_a_half", 0.25F, -0.5F, soft_extended(2.0), {}},
        power_case{"four_to_one", 4.0F, 1.0F, soft_extended(4.0), {}},
        power_case{"four_to_one_and_a_half", 4.0F, 1.5F, soft_extended(8.0), {}},
        power_case{"four_to_zero", 4.0F, 0.0F, soft_extended(1.0), {}},
        power_case{"four_to_minus_a_half", 4.0F, -0.5F, soft_extended(0.5), {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

// Powers whose rounding carries into the next power of two. For a tiny n, r^n = e^t with
// t = n ln r, and 1 + t < e^t < 1 + t + t^2 / 2; for t < 0 with |t| < 2^-65 the power lies
// between 1 - 2^-65, the midpoint between 1 and the extended value below it (1 - 2^-64), and 1:
// it rounds up to 1, the significand's carry making the exponent one higher (2^-1 1.11...1
// becomes 2^0 1.00...0). With |t| just above 2^-65 it stays at 1 - 2^-64.
INSTANTIATE_TEST_SUITE_P(
    carry, checked_pow_test,
    testing::Values(
        // The loan 10000, -100 2^-24 %, 2^-42 years, 1 payment a year: r = 1 - 2^-24,
        // n = 2^-42; ln r = -2^-24 (1 + 2^-25 + ...), so t is just above -2^-66.
        power_case{"loan_rate_below_one", 1.0F - 0x1p-24F, 0x1p-42F, soft_extended(1.0), {}},
        // t = -2^-70 ln 2, about -0.69 2^-70.
        power_case{"half_to_a_tiny_power", 0.5F, 0x1p-70F, soft_extended(1.0), {}},
        // t = -2^-66 ln 2: a base above 1 to a negative power.
        power_case{"two_to_a_tiny_negative_power", 2.0F, -0x1p-66F, soft_extended(1.0), {}},
        // ln(1 + 2^-23) is just below 2^-23: t just above -2^-66.
        power_case{"next_above_one_to_a_tiny_negative_power",
                   1.0F + 0x1p-23F,
                   -0x1p-43F,
                   soft_extended(1.0),
                   {}},
        // The largest float, ln r below 128 ln 2 < 89 < 2^6.5: |t| < 2^-66.5.
        power_case{"largest_float_to_a_tiny_negative_power",
                   0x1.fffffep127F,
                   -0x1p-73F,
                   soft_extended(1.0),
                   {}},
        // The smallest subnormal, ln r = -149 ln 2, about -103.3 > -2^6.7: |t| < 2^-66.3.
        power_case{
            "smallest_subnormal_to_a_tiny_power", 0x1p-149F, 0x1p-73F, soft_extended(1.0), {}},
        // At r = 1/2 the bound |t| = 2^-65 falls at n = 2^-65 / ln 2 = 0x1.71547652b8...p-65,
        // between the floats 0x1.715476p-65 (rounds up to 1) and 0x1.715478p-65 (rounds down to
        // 1 - 2^-64: 64 ones at exponent -1). t^2 / 2, about 2^-131, cannot move either.
        power_case{"half_just_inside_the_carry", 0.5F, 0x1.715476p-65F, soft_extended(1.0), {}},
        power_case{"half_just_outside_the_carry",
                   0.5F,
                   0x1.715478p-65F,
                   with_significand(-1, ~std::uint64_t{0}),
                   {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

// Not-a-number operands give what the extended format's own operations give for the two
// widened operands, as the C library's powl does: each comes out quiet (the top fraction bit
// set, the float's fraction below it), the larger significand wins, and of two that differ only
// in sign the positive one. Compared bit for bit, payload included.
struct nan_case {
    const char* name;
    std::uint32_t r;
    std::uint32_t n;
    std::uint16_t sign_exponent;
    std::uint64_t significand;
};

void PrintTo(const nan_case& c, std::ostream* os) {
    *os << c.name;
}

class not_a_number_pow_test : public testing::TestWithParam<nan_case> {};

template <class Extended>
void check_nan(const nan_case& c) {
    const soft_extended g = as_soft(loan::checked_pow<Extended>(
        std::bit_cast<float>(c.r), std::bit_cast<float>(c.n),
        [](const char*, const char*) { ADD_FAILURE() << "no report expected"; }));
    EXPECT_EQ(g.sign_exponent(), c.sign_exponent);
    EXPECT_EQ(g.significand(), c.significand);
}

TEST_P(not_a_number_pow_test, follows_the_extended_rule_in_hardware) {
    if (!loan::long_double_is_extended) {
        GTEST_SKIP() << "this host's long double is not the extended format";
    }
    check_nan<long double>(GetParam());
}

TEST_P(not_a_number_pow_test, follows_the_extended_rule_in_software) {
    check_nan<soft_extended>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    table, not_a_number_pow_test,
    testing::Values(
        nan_case{"both_negative", 0xFFC00000U, 0xFFC00000U, 0xFFFFU, 0xC000000000000000U},
        nan_case{"positive_base_negative_power", 0x7FC00000U, 0xFFC00000U, 0x7FFFU,
                 0xC000000000000000U},
        nan_case{"negative_base_positive_power", 0xFFC00000U, 0x7FC00000U, 0x7FFFU,
                 0xC000000000000000U},
        // Fraction 2 against 1: bit 1 of the float's fraction is bit 41 of the significand.
        nan_case{"larger_payload_wins", 0xFFC00002U, 0x7FC00001U, 0xFFFFU, 0xC000020000000000U},
        // A signalling base, quiet once widened, with the larger significand.
        nan_case{"signalling_base", 0xFF800003U, 0x7FC00000U, 0xFFFFU, 0xC000030000000000U},
        nan_case{"signalling_base_ordinary_power", 0x7F800001U, 0x40000000U, 0x7FFFU,
                 0xC000010000000000U},
        nan_case{"ordinary_base_negative_power", 0x40000000U, 0xFFC00002U, 0xFFFFU,
                 0xC000020000000000U}),
    [](const testing::TestParamInfo<nan_case>& info) { return info.param.name; });

}  // namespace
