// An amount's text read exactly in thousandths, ties to even, never through a float, and a
// period's count.
#include "arithmetic/decimal_thousandths.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int64_t limit = 1'000'000'000'000'000'000;  // 10^15 in thousandths

TEST(read_thousandths, rounds_the_exact_digits_with_ties_to_even) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"100", 100000},
        {"250000.123", 250000123},
        {"0.0005", 0},  // a tie, to even
        {"0.0015", 2},
        {"0.0025", 2},
        {"0.00250000000000000000001", 3},  // above the tie, however far down
        {"0.0004999999999999999999999", 0},
        {"0.0006", 1},
        {".5", 500},
        {"5.", 5000},
        {"1e3", 1000000},
        {"1E+3", 1000000},
        {"12.5e-1", 1250},
        {"5e-4", 0},  // 0.5 thousandths: a tie
        {"6e-4", 1},
        {"1e-999999999999", 0},
        {"0e999999999999", 0},
        {"000000000000000000000000000123.4560000000000000000000", 123456},
        {"999999999999999.999", limit - 1},
        {"999999999999999.9994", limit - 1},
    };
    for (const auto& [text, expected] : cases) {
        std::int64_t result = -7;
        EXPECT_TRUE(loan::read_thousandths(text, limit, result)) << text;
        EXPECT_EQ(result, expected) << text;
    }
}

TEST(read_thousandths, refuses_what_is_not_a_plain_amount_below_the_limit) {
    const char* const refused[] = {
        "",
        "-5",
        "+5",
        "x",
        ".",
        "e3",
        "1e",
        "1e+",
        "5@1",
        "0x10",
        "inf",
        "nan",
        "1.2.3",
        " 5",
        "5 ",
        "1,000",
        "1e15",
        "999999999999999.9995",  // rounds to 10^15
        "1000000000000000",
        "1e999999999999",
        "0.5e16",
    };
    for (const char* text : refused) {
        std::int64_t result = -7;
        EXPECT_FALSE(loan::read_thousandths(text, limit, result)) << text;
        EXPECT_EQ(result, -7) << text;
    }
}

TEST(read_count, takes_decimal_digits_from_1_to_the_most) {
    std::int32_t count = 0;
    EXPECT_TRUE(loan::read_count("1", 100000, count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(loan::read_count("00100000", 100000, count));
    EXPECT_EQ(count, 100000);
    for (const char* text : {"0", "100001", "", "1.5", "-1", "+1", "1e2", "99999999999999999999"}) {
        EXPECT_FALSE(loan::read_count(text, 100000, count)) << text;
    }
}

}  // namespace
