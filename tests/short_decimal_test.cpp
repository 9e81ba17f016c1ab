// The float nearest to a short decimal w 10^q from products with powers of five: the table of
// powers against exact integer arithmetic, and the edges of each way the products decide (the
// exact products for q >= 0 up to the largest float, the one- and two-product bounds for q < 0,
// the binary fractions at midpoints) and of what they leave to the caller (near half the
// smallest subnormal).
#include "arithmetic/short_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "arithmetic/multiword.h"
#include "arithmetic/powers_of_five.h"

namespace {

using wide = loan::multiword<5>;

wide power_of_five(int n) {
    wide x = loan::from_u64<5>(1);
    for (int i = 0; i < n; ++i) {
        x = loan::resize<5>(loan::multiply_wide(x, 5));
    }
    return x;
}

wide significand(const loan::power_of_five& p) {
    return loan::shift_left(loan::from_u64<5>(p.high), 64) + loan::from_u64<5>(p.low);
}

// 5^q = T 2^b with b = floor(q log2 5) - 127 and 2^127 <= T < 2^128: T exact for q >= 0,
// and for q < 0 T 5^-q <= 2^-b < (T + 1) 5^-q, as 128-bit integers times 5^-q (at most 277
// bits).
TEST(powers_of_five, are_five_to_the_power_as_128_bit_significands) {
    for (int q = loan::powers_of_five_first; q <= loan::powers_of_five_last; ++q) {
        const wide t = significand(loan::powers_of_five[q - loan::powers_of_five_first]);
        ASSERT_EQ(loan::bit_length(t), 128) << q;
        const int b = loan::floor_log2_power_of_five(q) - 127;
        if (q >= 0) {
            ASSERT_LE(b, 0) << q;
            EXPECT_EQ(loan::shift_left(power_of_five(q), -b), t) << q;
        } else {
            const wide p = power_of_five(-q);
            const wide two = loan::power_of_two<5>(-b);
            wide product = loan::from_u64<5>(0);
            // T 5^-q and (T + 1) 5^-q, each below 2^(128 + 150).
            for (int bit = 127; bit >= 0; --bit) {
                product = loan::shift_left(product, 1);
                if (!loan::is_zero(loan::low_bits(loan::shift_right(t, bit), 1))) {
                    product = product + p;
                }
            }
            EXPECT_FALSE(two < product) << q;
            EXPECT_TRUE(two < product + p) << q;
        }
    }
}

struct short_case {
    const char* name;
    std::uint64_t w;
    int q;
    bool decided;
    std::uint32_t bits;  // the nearest float, or when not decided the float below the midpoint
};

void PrintTo(const short_case& c, std::ostream* os) {
    *os << c.w << "e" << c.q;
}

class short_decimal : public testing::TestWithParam<short_case> {};

TEST_P(short_decimal, decides_where_the_products_settle_it) {
    const short_case& c = GetParam();
    const loan::short_decimal_result r = loan::nearest_short_decimal(c.w, c.q);
    EXPECT_EQ(r.decided, c.decided);
    EXPECT_EQ(r.bits, c.bits);
}

// The expected floats are worked out with exact rational arithmetic: w 10^q against the
// floats and midpoints around it, ties to even. 2^-150 = 7.00649232162408535...e-46, 2^-149 =
// 1.40129846432481707...e-45, 2^-126 = 1.17549435082228750...e-38, the midpoint below it
// 2^-126 - 2^-150 = 1.17549428075736429...e-38, the largest float 3.40282346638528859...e38 and
// the midpoint above it 2^128 - 2^103 = 3.40282356779733661637...e38.
INSTANTIATE_TEST_SUITE_P(
    edges, short_decimal,
    testing::Values(
        // q >= 0: the products are exact, up to the last power in the table.
        short_case{"one", 1, 0, true, 0x3F800000U}, short_case{"twelve", 12, 0, true, 0x41400000U},
        short_case{"two_to_the_24_less_one", 16777215, 0, true, 0x4B7FFFFFU},
        short_case{"two_to_the_24", 16777216, 0, true, 0x4B800000U},
        short_case{"midpoint_past_two_to_the_24", 16777217, 0, true, 0x4B800000U},
        short_case{"past_the_midpoint_past_two_to_the_24", 16777219, 0, true, 0x4B800002U},
        short_case{"ten_to_the_38", 1, 38, true, 0x7E967699U},
        short_case{"below_the_midpoint_past_the_largest", 3402823567797336616U, 20, true,
                   0x7F7FFFFFU},
        short_case{"above_the_midpoint_past_the_largest", 3402823567797336617U, 20, true,
                   0x7F800000U},
        short_case{"far_past_the_largest", 9999999999999999999U, 38, true, 0x7F800000U},
        // q < 0, one product or two.
        short_case{"a_tenth", 1, -1, true, 0x3DCCCCCDU},
        short_case{"nine_digits", 123456789, -3, true, 0x47F12065U},
        short_case{"just_below_the_smallest_normal", 1175494350822287507U, -56, true, 0x00800000U},
        short_case{"just_below_the_midpoint_below_the_smallest_normal", 1175494280757364291U, -56,
                   true, 0x007FFFFFU},
        short_case{"just_above_the_smallest_subnormal", 1401298464324817071U, -63, true,
                   0x00000001U},
        short_case{"a_subnormal", 123456789, -45, true, 0x02280A6AU},
        short_case{"five_to_the_27_times_ten_to_the_minus_27", 7450580596923828125U, -27, true,
                   0x32000000U},
        // q < 0 at a midpoint, a binary fraction (5^-q divides w), and one unit either side.
        short_case{"midpoint_a_tenth_down", 83886085, -1, true, 0x4B000000U},
        short_case{"midpoint_above_1000", 1000000030517578125U, -15, true, 0x447A0000U},
        short_case{"above_midpoint_above_1000", 1000000030517578126U, -15, true, 0x447A0001U},
        short_case{"below_midpoint_above_1000", 1000000030517578124U, -15, true, 0x447A0000U},
        short_case{"midpoint_above_256", 2560000152587890625U, -16, true, 0x43800000U},
        short_case{"above_midpoint_above_256", 2560000152587890626U, -16, true, 0x43800001U},
        // Near half the smallest subnormal the products leave it to the caller, with zero below.
        short_case{"just_below_half_the_smallest_subnormal", 7006492321624085354U, -64, false, 0},
        short_case{"just_above_half_the_smallest_subnormal", 7006492321624085355U, -64, false, 0}),
    [](const testing::TestParamInfo<short_case>& info) { return info.param.name; });

}  // namespace
