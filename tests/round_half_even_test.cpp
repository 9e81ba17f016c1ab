#include "arithmetic/round_half_even.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "arithmetic/multiword.h"
#include "arithmetic/uint128.h"

namespace {

// Quarters rounded to whole numbers: value / 4 cut to its whole part, the rest value % 4 against
// half = 2. The expected whole is the nearest one, worked out by hand, a tie going to the even.
struct quarter_case {
    unsigned value;
    unsigned nearest;
};

void PrintTo(const quarter_case& c, std::ostream* os) {
    *os << c.value << "/4";
}

// The whole number the decision gives for value / 4 in the unsigned type T.
template <class T>
unsigned rounded_quarter(unsigned value) {
    const unsigned kept = value / 4;
    const bool up = loan::rounds_up_half_even(T(value % 4), T(2), (kept & 1U) != 0);
    return kept + (up ? 1U : 0U);
}

class round_half_even_test : public testing::TestWithParam<quarter_case> {};

TEST_P(round_half_even_test, rounds_to_nearest_with_ties_to_even) {
    const quarter_case c = GetParam();
    EXPECT_EQ(rounded_quarter<std::uint32_t>(c.value), c.nearest);
    EXPECT_EQ(rounded_quarter<loan::uint128>(c.value), c.nearest);
    EXPECT_EQ(rounded_quarter<loan::portable_uint128>(c.value), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(table, round_half_even_test,
                         testing::Values(quarter_case{0, 0},    // 0
                                         quarter_case{1, 0},    // 0.25
                                         quarter_case{2, 0},    // 0.5, a tie: 0 is even
                                         quarter_case{3, 1},    // 0.75
                                         quarter_case{4, 1},    // 1
                                         quarter_case{5, 1},    // 1.25
                                         quarter_case{6, 2},    // 1.5, a tie: up to 2
                                         quarter_case{7, 2},    // 1.75
                                         quarter_case{9, 2},    // 2.25
                                         quarter_case{10, 2},   // 2.5, a tie: 2 stays
                                         quarter_case{11, 3},   // 2.75
                                         quarter_case{14, 4},   // 3.5, a tie: up to 4
                                         quarter_case{18, 4},   // 4.5, a tie: 4 stays
                                         quarter_case{19, 5}),  // 4.75
                         [](const auto& info) {
                             return "quarters_" + std::to_string(info.param.value);
                         });

// Multiword numbers compare limb by limb: a rest equal to half in its top limb is more than half
// when a lower limb is not zero, and rounds up whatever the kept part.
TEST(round_half_even_multiword_test, a_lower_limb_decides_a_tie_in_the_top_one) {
    const loan::multiword<2> half{{0, 2}};
    const loan::multiword<2> exactly_half{{0, 2}};
    const loan::multiword<2> above_half{{1, 2}};
    const loan::multiword<2> below_half{{~std::uint64_t{0}, 1}};
    EXPECT_FALSE(loan::rounds_up_half_even(exactly_half, half, false));
    EXPECT_TRUE(loan::rounds_up_half_even(exactly_half, half, true));
    EXPECT_TRUE(loan::rounds_up_half_even(above_half, half, false));
    EXPECT_FALSE(loan::rounds_up_half_even(below_half, half, true));
}

}  // namespace
