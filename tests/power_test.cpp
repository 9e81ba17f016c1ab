#include "power.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

using loan::extended;

struct power_case {
    const char* name;
    extended r;
    extended n;
    extended expected;  // compared bit for bit; a NaN matches any NaN of the same sign
    std::vector<std::string> reports;
};

void PrintTo(const power_case& c, std::ostream* os) {
    *os << c.name;
}

class checked_pow_test : public testing::TestWithParam<power_case> {};

TEST_P(checked_pow_test, applies_the_range_rules) {
    const power_case& c = GetParam();
    std::vector<std::string> reports;
    const extended g = loan::checked_pow(c.r, c.n, [&](const char* function, const char* kind) {
        reports.push_back(std::string(function) + ": " + kind);
    });
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(g));
        EXPECT_EQ(std::signbit(g), std::signbit(c.expected));
    } else {
        EXPECT_EQ(g, c.expected);
        EXPECT_EQ(std::signbit(g), std::signbit(c.expected));
    }
    EXPECT_EQ(reports, c.reports);
}

const extended largest_double = DBL_MAX;

INSTANTIATE_TEST_SUITE_P(
    table, checked_pow_test,
    testing::Values(
        power_case{"zero_base_positive_power", 0.0L, 5.0L, 0.0L, {}},
        power_case{"zero_base_zero_power", 0.0L, 0.0L, 1.0L, {"pow: DOMAIN"}},
        power_case{"zero_base_negative_power", 0.0L, -3.0L, largest_double, {"pow: DOMAIN"}},
        power_case{"negative_base_fractional_power", -2.0L, 0.5L, -NAN, {"pow: DOMAIN"}},
        power_case{"negative_base_whole_power", -2.0L, 3.0L, -8.0L, {}},
        power_case{"zero_power", 1.5L, 0.0L, 1.0L, {}},
        power_case{"unit_base", 1.0L, 96000.0L, 1.0L, {}},
        // 96000 * ln 1.01 is about 955, past the double-precision range.
        power_case{"overflow", 1.01L, 96000.0L, largest_double, {"pow: OVERFLOW"}},
        power_case{"overflow_odd_negative", -1.01L, 96001.0L, -largest_double, {"pow: OVERFLOW"}},
        power_case{"overflow_even_negative", -1.01L, 96000.0L, largest_double, {"pow: OVERFLOW"}},
        // 96000 * ln 0.99 is about -965: zero, silently.
        power_case{"underflow", 0.99L, 96000.0L, 0.0L, {}},
        // A whole power from -127 to 127 keeps the extended range: 2^127 * 2^127 squared.
        power_case{"extended_range", 0x1p127L, 127.0L, 0x1p16129L, {}},
        power_case{"extended_range_negative", 0x1p127L, -127.0L, 0x1p-16129L, {}},
        // Just past it, the double-precision range rules apply again: 128 * ln 2^127 >> 709.
        power_case{"whole_power_past_127", 0x1p127L, 128.0L, largest_double, {"pow: OVERFLOW"}},
        power_case{"fractional_power", 4.0L, 0.5L, 2.0L, {}}),
    [](const testing::TestParamInfo<power_case>& info) { return info.param.name; });

}  // namespace
