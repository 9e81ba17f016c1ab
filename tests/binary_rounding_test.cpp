// Rounding to a binary format, on a format small enough to work every case by hand: 3-bit
// significands (2 fraction bits) and bias 1, so normal values s 2^(e - 2) with s from 4 to 7 and
// biased exponents 1 and 2 (e = 0, 1), subnormals s 2^-2 with s from 0 to 3, and 3 the
// all-ones exponent. Halfway cases go to the even significand; a sticky bit breaks a tie.
#include "arithmetic/binary_rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "arithmetic/uint128.h"

namespace {

constexpr loan::binary_format tiny{2, 1};

// A value written as a binary fraction: `bits` (their top bit the value's leading one) times
// 2^(lead - width + 1), and whether a nonzero part below them follows.
struct rounding_case {
    const char* name;
    std::uint64_t bits;
    int lead;
    bool sticky;
    std::uint64_t significand;
    int biased;
};

void PrintTo(const rounding_case& c, std::ostream* os) {
    *os << c.name;
}

class binary_rounding : public testing::TestWithParam<rounding_case> {};

TEST_P(binary_rounding, gives_the_nearest_value_of_the_format) {
    const rounding_case& c = GetParam();
    const int width = 64 - __builtin_clzll(c.bits);
    const loan::uint128 m =
        (loan::uint128{c.bits} << (128 - width)) | loan::uint128{c.sticky ? 1U : 0U};
    const loan::rounded r = loan::round_to(m, c.lead, tiny);
    EXPECT_EQ(r.significand, c.significand);
    EXPECT_EQ(r.biased, c.biased);
}

// Each value in units of its binade (quarters for e = 0 and the subnormals, halves for e = 1)
// and the value kept, worked out by hand.
INSTANTIATE_TEST_SUITE_P(
    by_hand, binary_rounding,
    testing::Values(
        rounding_case{"one", 0b1, 0, false, 4, 1},                              // 4/4
        rounding_case{"tie_to_even_below", 0b1001, 0, false, 4, 1},             // 4.5/4 -> 4
        rounding_case{"tie_to_even_above", 0b1011, 0, false, 6, 1},             // 5.5/4 -> 6
        rounding_case{"sticky_breaks_a_tie", 0b1001, 0, true, 5, 1},            // just above 4.5/4
        rounding_case{"below_half_goes_down", 0b10001, 0, false, 4, 1},         // 4.25/4 -> 4
        rounding_case{"above_half_goes_up", 0b10011, 0, false, 5, 1},           // 4.75/4 -> 5
        rounding_case{"second_binade", 0b1101, 1, false, 6, 2},                 // 6.5/2 -> 6 (even)
        rounding_case{"subnormal_tie", 0b11, -2, false, 2, 0},                  // 1.5/4 -> 2
        rounding_case{"subnormal_exact", 0b1, -2, false, 1, 0},                 // 1/4
        rounding_case{"half_the_smallest_goes_to_zero", 0b1, -3, false, 0, 0},  // 0.5/4
        rounding_case{"more_than_half_the_smallest", 0b1, -3, true, 1, 0},
        rounding_case{"below_a_quarter_of_the_smallest", 0b1, -5, true, 0, 0},
        rounding_case{"subnormal_up_to_the_smallest_normal", 0b111, -1, false, 4, 1},  // 3.5/4
        rounding_case{"largest", 0b111, 1, false, 7, 2},                               // 7/2
        rounding_case{"past_the_largest_overflows", 0b1111, 1, false, 4, 3}),          // 7.5/2
    [](const testing::TestParamInfo<rounding_case>& info) { return info.param.name; });

}  // namespace
