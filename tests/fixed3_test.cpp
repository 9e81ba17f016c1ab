#include "arithmetic/fixed3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

struct conversion_case {
    float value;
    const char* text;
};

void PrintTo(const conversion_case& c, std::ostream* os) {
    *os << c.text;
}

class format_fixed3_test : public testing::TestWithParam<conversion_case> {};

TEST_P(format_fixed3_test, writes_three_decimals) {
    EXPECT_EQ(loan::format_fixed3(GetParam().value).view(), GetParam().text);
}

// Each value is a float written exactly (a sum of powers of two), so the expected text follows
// from decimal arithmetic by hand.
INSTANTIATE_TEST_SUITE_P(
    table, format_fixed3_test,
    testing::Values(
        conversion_case{0.0F, "0.000"}, conversion_case{121.328125F, "121.328"},
        conversion_case{1.5F, "1.500"}, conversion_case{-121.328125F, "-121.328"},
        // Exact halves of a thousandth go to the even digit: 14559 + 320/1024 = 14559.3125.
        conversion_case{14559.3125F, "14559.312"}, conversion_case{0.0625F, "0.062"},
        conversion_case{0.1875F, "0.188"}, conversion_case{-0.0625F, "-0.062"},
        // 0.0005 is no float: the nearest one lies just above it and rounds up.
        conversion_case{0.0005F, "0.001"}, conversion_case{0.00048828125F, "0.000"},
        // The sign bit shows, also when the digits round to zero.
        conversion_case{-0.0F, "-0.000"}, conversion_case{-0.000244140625F, "-0.000"},
        conversion_case{std::numeric_limits<float>::denorm_min(), "0.000"},
        conversion_case{-std::numeric_limits<float>::denorm_min(), "-0.000"},
        // Whole numbers below 10^18 print all their digits: 2^59 = 576460752303423488.
        conversion_case{16777216.0F, "16777216.000"},
        conversion_case{576460752303423488.0F, "576460752303423488.000"},
        // From 10^18 on, 18 significant digits then zeros: 2^60 = 1152921504606846976,
        // 2^64 = 18446744073709551616, 2^100 = 1267650600228229401496703205376,
        // 2^127 = 170141183460469231731687303715884105728.
        conversion_case{1152921504606846976.0F, "1152921504606846980.000"},
        conversion_case{18446744073709551616.0F, "18446744073709551600.000"},
        conversion_case{1267650600228229401496703205376.0F, "1267650600228229400000000000000.000"},
        conversion_case{-170141183460469231731687303715884105728.0F,
                        "-170141183460469232000000000000000000000.000"},
        // The largest float, (2^24 - 1) * 2^104 = 340282346638528859811704183484516925440.
        conversion_case{std::numeric_limits<float>::max(),
                        "340282346638528860000000000000000000000.000"},
        conversion_case{std::numeric_limits<float>::infinity(), "+INF"},
        conversion_case{-std::numeric_limits<float>::infinity(), "-INF"},
        conversion_case{std::numeric_limits<float>::quiet_NaN(), "+NAN"},
        conversion_case{-std::numeric_limits<float>::quiet_NaN(), "-NAN"},
        conversion_case{std::bit_cast<float>(std::uint32_t{0x7F800001}), "+NAN"}));

}  // namespace
