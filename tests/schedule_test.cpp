#include "arithmetic/schedule.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "arithmetic/repayment.h"
#include "arithmetic/thousandths.h"
#include "arithmetic/wide_unsigned.h"
#include "support/schedule_cases.h"
#include "support/typed_terms_of.h"
#include "term_argument.h"

namespace {

using loan::no_schedule;
using loan::schedule_row;

std::string name_of(const schedule_case& c) {
    return std::string(c.typed[0]) + " " + c.typed[1] + " " + c.typed[2] + " " + c.typed[3];
}

bool same_row(const schedule_row& a, const schedule_row& b) {
    return a.period == b.period && a.payment == b.payment && a.interest == b.interest &&
           a.principal == b.principal && a.balance == b.balance;
}

std::string shown(const schedule_row& row) {
    return std::to_string(row.period) + ": " + std::to_string(row.payment) + " " +
           std::to_string(row.interest) + " " + std::to_string(row.principal) + " " +
           std::to_string(row.balance);
}

// The stored values the table's generator worked out from the terms are the calculation's.
TEST(schedule_cases, the_stored_values_are_the_calculations) {
    for (const schedule_case& c : schedule_cases) {
        const loan::payment pay =
            loan::compute_payment(typed_terms_of(c.typed).stored, [](const char*, const char*) {});
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.n), c.n) << name_of(c);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.r), c.r) << name_of(c);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.x), c.x) << name_of(c);
    }
}

// Each loan's schedule, row by row, with its totals; or the reason there is none, with the
// period that does not bring the balance nearer 0.
TEST(schedule_cases, each_schedule_is_the_exact_one) {
    for (const schedule_case& c : schedule_cases) {
        const loan::schedule_plan plan = plan_of(c);
        const loan::schedule_summary summary = loan::summarize_schedule(plan);
        ASSERT_EQ(summary.reason, c.reason) << name_of(c);
        if (c.reason == no_schedule::not_paying_off) {
            EXPECT_EQ(summary.stalled.period, c.stall.period) << name_of(c);
            EXPECT_EQ(summary.stalled.payment, c.stall.payment) << name_of(c);
            EXPECT_EQ(summary.stalled.interest, c.stall.interest) << name_of(c);
        }
        if (c.reason != no_schedule::none) {
            continue;
        }
        EXPECT_EQ(summary.rows, c.periods) << name_of(c);
        EXPECT_EQ(summary.total_payment, c.totals[0]) << name_of(c);
        EXPECT_EQ(summary.total_interest, c.totals[1]) << name_of(c);
        EXPECT_EQ(summary.total_principal, c.totals[2]) << name_of(c);
        loan::schedule_rows rows(plan);
        schedule_row row{};
        std::size_t kept = 0;
        std::int32_t count = 0;
        const bool all_kept = c.rows.size() == static_cast<std::size_t>(c.periods);
        while (rows.next(row)) {
            ++count;
            if (all_kept || count == 1 || count == c.periods) {
                ASSERT_LT(kept, c.rows.size()) << name_of(c);
                EXPECT_TRUE(same_row(row, c.rows[kept]))
                    << name_of(c) << ": got " << shown(row) << ", expected " << shown(c.rows[kept]);
                ++kept;
            }
        }
        EXPECT_EQ(rows.stopped(), no_schedule::none) << name_of(c);
        EXPECT_EQ(count, c.periods) << name_of(c);
        EXPECT_EQ(kept, c.rows.size()) << name_of(c);
        EXPECT_EQ(row.balance, 0) << name_of(c);
        EXPECT_LE(count, plan.periods) << name_of(c);
    }
}

loan::held_number held(const char* text) {
    loan::typed_number number{};
    EXPECT_TRUE(loan::read_term(text, number)) << text;
    return loan::held_value(number.exact);
}

// A term's exact value and the bounds of what is held: zeros at either end of the digits are
// not counted.
TEST(held_value, keeps_the_digits_as_typed_within_the_bounds) {
    struct held_case {
        const char* text;
        bool held;
        bool negative = false;
        std::uint64_t significand = 0;
        int twos = 0;
        int fives = 0;
    };
    const held_case cases[] = {
        {"6.5", true, false, 65, -1, -1},
        {"-200000", true, true, 2, 5, 5},
        {"0.000", true, false, 0, 0, 0},
        {"-0", true, false, 0, 0, 0},
        {"0x1.8p3", true, false, 3, 2, 0},   // 12 = 3 x 2^2
        {"0x2710", true, false, 625, 4, 0},  // 10000
        {"1234567890123456789", true, false, 1234567890123456789U, 0, 0},
        {"1234567890.123456789", true, false, 1234567890123456789U, -9, -9},
        {"000012345678901234567890000000000.000", true, false, 1234567890123456789U, 10, 10},
        {"12345678901234567891", false},  // 20 significant digits
        {"1.0000000000000000001", false},
        {"1e-40", true, false, 1, -40, -40},
        {"9.999e-41", false},
        {"9.999e40", true, false, 9999, 37, 37},
        {"1e41", false},
        {"0x1p-128", true, false, 1, -128, 0},
        {"0x1p-129", false},
        {"0x1.fffffffffffffffp127", true, false, 0x1fffffffffffffffU, 67, 0},
        {"0x1p128", false},
        {"0x1.000000000000001p0", true, false, 0x1000000000000001U, -60, 0},  // 16 hex digits
        {"0x1.0000000000000001p0", false},                                    // 17
        {"inf", false},
        {"-nan", false},
    };
    for (const held_case& c : cases) {
        const loan::held_number number = held(c.text);
        EXPECT_EQ(number.held, c.held) << c.text;
        if (c.held) {
            EXPECT_EQ(number.negative, c.negative) << c.text;
            EXPECT_EQ(number.significand, c.significand) << c.text;
            EXPECT_EQ(number.twos, c.twos) << c.text;
            EXPECT_EQ(number.fives, c.fives) << c.text;
        }
    }
}

// The interest of one period, worked by hand or with exact fractions (Python's Fraction, as
// noted): the balance (thousandths) times RATE / (100 x PER_YEAR), rounded to thousandths with
// ties to even, both the common products and the exact check near a half.
TEST(period_interest, rounds_the_exact_product_with_ties_to_even) {
    struct interest_case {
        const char* rate;
        const char* per_year;
        std::int64_t balance;
        std::int64_t interest;
    };
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    const interest_case cases[] = {
        {"50", "1", 1, 0},    // 0.5: a tie, to 0
        {"50", "1", 3, 2},    // 1.5 to 2
        {"50", "1", 5, 2},    // 2.5 to 2
        {"50", "1", -1, 0},   // -0.5 to 0
        {"50", "1", -3, -2},  // -1.5 to -2
        {"25", "1", -3, -1},  // -0.75 to -1
        {"25", "1", -5, -1},  // -1.25 to -1
        {"-50", "1", -3, 2},  // 1.5 to 2
        {"50", "-1", 3, -2},
        {"100", "6", 3, 0},   // 1/6, not a binary fraction: 0.5 to 0
        {"100", "6", 9, 2},   // 1.5 to 2
        {"100", "6", 15, 2},  // 2.5 to 2
        {"100", "6", -9, -2},
        {"100", "3", 3, 1},                 // 1/3 of 3, exactly 1
        {"100", "3", 1, 0},                 // 0.333...
        {"100", "3", 2, 1},                 // 0.666...
        {"6.5", "12", 200000000, 1083333},  // 200000 x 6.5 % / 12 = 1083.333...
        {"8", "12", 10000000, 66667},       // 66666.67 to 66667
        {"0", "12", 10000000, 0},
        {"-100", "1", 7, -7},                    // a rate of -1: the whole balance, negated
        {"1e-40", "1e40", limit - 1, 0},         // 10^-82: nothing
        {"200", "1", limit / 2 - 1, limit - 2},  // twice the balance, just below the limit
        // Fraction(1234567890123456789, 10**18) / 100 times 10^18 - 1, its negative, and
        // times 123456789: 12345678901234568, -12345678901234568, 1524158.
        {"1.234567890123456789", "1", limit - 1, 12345678901234568},
        {"1.234567890123456789", "1", -(limit - 1), -12345678901234568},
        {"1.234567890123456789", "1", 123456789, 1524158},
        // Fraction(9999999999999999999, 300) times 1 and 2: 33333333333333333 (.33 down) and
        // 66666666666666667 (.67 up).
        {"9999999999999999999", "3", 1, 33333333333333333},
        {"9999999999999999999", "3", 2, 66666666666666667},
        {"0x1p127", "0x1p127", 300, 3},  // 1 / 100 of 300, from the widest binary terms
        {"0x1p-128", "0x1p-128", -300, -3},
        {"1e40", "1e-40", 0, 0},  // no balance, no interest, however large the rate
    };
    for (const interest_case& c : cases) {
        const loan::period_rate rate = loan::rate_of_period(held(c.rate), held(c.per_year));
        std::int64_t interest = 12345;
        EXPECT_TRUE(loan::period_interest(c.balance, rate, interest))
            << c.balance << " x " << c.rate << " / (100 x " << c.per_year << ")";
        EXPECT_EQ(interest, c.interest)
            << c.balance << " x " << c.rate << " / (100 x " << c.per_year << ")";
    }
}

// An interest of 10^15 or more has no figure: false, and nothing stored.
TEST(period_interest, refuses_the_limit) {
    struct over_case {
        const char* rate;
        const char* per_year;
        std::int64_t balance;
    };
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    const over_case cases[] = {
        {"200", "1", limit / 2},            // twice: exactly 10^15
        {"150", "1", limit - 1},            // 1.5 times the balance
        {"1e40", "1e-40", 1},               // 10^78 of one thousandth
        {"0x1p127", "0x1p-128", -1},        // 2^255 / 100
        {"115292150460684697600", "1", 1},  // 2^60 x 100: the rate 2^60 exactly
        {"-100", "1e-2", -(limit - 1)},     // -100 times the balance
    };
    for (const over_case& c : cases) {
        const loan::period_rate rate = loan::rate_of_period(held(c.rate), held(c.per_year));
        std::int64_t interest = 12345;
        EXPECT_FALSE(loan::period_interest(c.balance, rate, interest))
            << c.balance << " x " << c.rate << " / (100 x " << c.per_year << ")";
        EXPECT_EQ(interest, 12345);
    }
}

// A float in thousandths, exactly: ties are values of the form (2k + 1) / 2000 that are binary
// fractions, such as 1/16 = 62.5 thousandths.
TEST(thousandths, of_a_float_rounds_to_nearest_with_ties_to_even) {
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    const std::pair<float, std::int64_t> cases[] = {
        {0.0F, 0},
        {-0.0F, 0},
        {0.0625F, 62},   // a tie, to even
        {0.1875F, 188},  // 187.5 to 188
        {-0.0625F, -62},
        {14559.3125F, 14559312},  // 14559312.5 to even
        {121.327553F, 121328},
        {0x1p-11F, 0},  // 0.48828125 to 0
        {0x1p-10F, 1},  // 0.9765625 to 1
        {1e-30F, 0},
        {-1e-30F, 0},
        {std::numeric_limits<float>::denorm_min(), 0},
        {8388608.0F, 8388608000},  // 2^23, a whole exponent 0
        {999999986991104.0F, 999999986991104000},
    };
    for (const auto& [value, expected] : cases) {
        std::int64_t result = 7;
        EXPECT_TRUE(loan::thousandths_of(value, limit, result)) << value;
        EXPECT_EQ(result, expected) << value;
    }
    const float refused[] = {1000000054099968.0F,
                             -1000000054099968.0F,
                             3e38F,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const float value : refused) {
        std::int64_t result = 7;
        EXPECT_FALSE(loan::thousandths_of(value, limit, result)) << value;
        EXPECT_EQ(result, 7);
    }
    std::int64_t result = 0;
    EXPECT_FALSE(loan::thousandths_of(1.0F, 1000, result));  // the limit itself is refused
    EXPECT_TRUE(loan::thousandths_of(0.999F, 1000, result));
    EXPECT_EQ(result, 999);
}

TEST(thousandths, text_has_three_decimals_and_a_sign_for_negatives) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0.000"},
        {5, "0.005"},
        {-5, "-0.005"},
        {1000, "1.000"},
        {121328, "121.328"},
        {-14559307, "-14559.307"},
        {999999999999, "999999999.999"},
        {999999999999999999, "999999999999999.999"},
        {-999999999999999999, "-999999999999999.999"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.808"},
    };
    for (const auto& [value, text] : cases) {
        char chars[loan::thousandths_text_size];
        char* end = loan::put_thousandths(chars, value);
        EXPECT_EQ(std::string(chars, static_cast<std::size_t>(end - chars)), text);
        EXPECT_EQ(loan::thousandths_length(value), text.size()) << text;
    }
}

// Without a schedule: the first reason in their order, where the terms have several; and the
// number of periods, YEARS x PER_YEAR exactly or the next whole number above it.
TEST(schedule_plan, names_the_first_reason_and_counts_the_periods) {
    struct plan_case {
        std::array<const char*, 4> typed;
        no_schedule reason;
        std::int32_t periods;
    };
    const plan_case cases[] = {
        {{"1e41", "-2400", "0", "12"}, no_schedule::term_not_held, 0},
        {{"1000", "-2400", "0", "12"}, no_schedule::no_periods, 0},
        {{"1000", "8", "10", "0"}, no_schedule::no_periods, 0},  // PER_YEAR 0 divides nothing
        {{"1000", "8", "-10", "12"}, no_schedule::no_periods, 0},
        {{"1000", "-2400", "1", "12"}, no_schedule::payment_not_finite, 0},  // x infinite
        {{"1000", "-2300", "200000", "1"}, no_schedule::rate_below_minus_one, 0},
        {{"1e30", "8", "200000", "1"}, no_schedule::too_many_periods, 0},
        {{"1e30", "8", "100000", "1"}, no_schedule::figure_too_large, 0},
        {{"1000", "8", "-10", "-12"}, no_schedule::none, 120},
        {{"1000", "8", "1.2", "365"}, no_schedule::none, 438},  // 438 exactly
        {{"1000", "8", "0.6", "365"}, no_schedule::none, 219},
        {{"1000", "8", "0.5", "1"}, no_schedule::none, 1},
        {{"1000", "0", "8333.3333333333", "12"}, no_schedule::none, 100000},
        {{"1000", "0", "8333.33333333334", "12"}, no_schedule::too_many_periods, 0},
        {{"1000", "0", "0x1p-100", "0x1p116"}, no_schedule::none, 65536},
    };
    for (const plan_case& c : cases) {
        const loan::typed_terms loan = typed_terms_of(c.typed);
        const loan::payment pay =
            loan::compute_payment(loan.stored, [](const char*, const char*) {});
        const loan::schedule_plan plan = loan::plan_schedule(loan.exact, pay.x);
        EXPECT_EQ(plan.reason, c.reason)
            << c.typed[0] << " " << c.typed[1] << " " << c.typed[2] << " " << c.typed[3];
        if (c.reason == no_schedule::none) {
            EXPECT_EQ(plan.periods, c.periods) << c.typed[2] << " x " << c.typed[3];
        }
    }
}

// The wide integers' quotient of a known width: 5^100 x 2^50 / 5^98 is 25 x 2^50 exactly, and
// one more in the numerator leaves a remainder of one.
TEST(wide_unsigned, divides_exactly_with_its_remainder) {
    loan::wide_unsigned numerator = loan::scaled_wide(1, 50, 100);
    const loan::wide_unsigned denominator = loan::scaled_wide(1, 0, 98);
    EXPECT_EQ(loan::divide_known_width(numerator, denominator, 60), loan::uint128{25} << 50);
    EXPECT_TRUE(numerator.is_zero());
    loan::wide_unsigned one_more = loan::scaled_wide(1, 50, 100);
    one_more.multiply_add(1, 1);
    EXPECT_EQ(loan::divide_known_width(one_more, denominator, 60), loan::uint128{25} << 50);
    EXPECT_EQ(compare(one_more, loan::wide_unsigned(1)), 0);
}

}  // namespace
