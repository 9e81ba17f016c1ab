// Decimal digits of 64-bit numbers: the length at each side of every power of ten, and the
// digits written two at a time, with leading zeros, against the digits spelt out.
#include "arithmetic/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(decimal_digits, length_changes_at_each_power_of_ten) {
    EXPECT_EQ(loan::decimal_length(0), 1);
    // 10^(digits - 1) has `digits` digits and so has 10^digits - 1; the one before it fewer.
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 20; ++digits) {
        EXPECT_EQ(loan::decimal_length(power), digits) << power;
        if (digits > 1) {
            EXPECT_EQ(loan::decimal_length(power - 1), digits - 1) << power;
        }
        if (digits < 20) {
            power *= 10;
        }
    }
    EXPECT_EQ(loan::decimal_length(UINT64_MAX), 20);
    EXPECT_EQ(loan::decimal_length(1), 1);
}

std::string written(std::uint64_t value, int count) {
    std::string text(static_cast<std::size_t>(count), '?');
    loan::write_decimal(text.data() + count, value, count);
    return text;
}

TEST(decimal_digits, writes_the_last_digits_with_leading_zeros) {
    EXPECT_EQ(written(0, 1), "0");
    EXPECT_EQ(written(7, 3), "007");
    EXPECT_EQ(written(14559, 5), "14559");
    EXPECT_EQ(written(307, 3), "307");
    EXPECT_EQ(written(1234567890123456789U, 19), "1234567890123456789");
    EXPECT_EQ(written(18446744073709551615U, 20), "18446744073709551615");
    EXPECT_EQ(written(98765, 2), "65");  // only the last digits asked for
}

}  // namespace
