#include "arithmetic/schedule.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "arithmetic/repayment.h"
#include "arithmetic/thousandths.h"
#include "support/schedule_cases.h"
#include "term_argument.h"

namespace {

using loan::no_schedule;
using loan::schedule_row;

loan::terms terms_of(const schedule_case& c) {
    loan::terms t{};
    float* const places[] = {&t.p, &t.ir, &t.y, &t.m};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(loan::read_term(c.typed[static_cast<std::size_t>(i)], *places[i]));
    }
    return t;
}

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
            loan::compute_payment(terms_of(c), [](const char*, const char*) {});
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.n), c.n) << name_of(c);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.r), c.r) << name_of(c);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pay.x), c.x) << name_of(c);
    }
}

// Each loan's schedule, row by row, with its totals; or the reason there is none.
TEST(schedule_cases, each_schedule_is_the_exact_one) {
    for (const schedule_case& c : schedule_cases) {
        const loan::payment pay{std::bit_cast<float>(c.n), std::bit_cast<float>(c.r),
                                std::bit_cast<float>(c.x)};
        float p = 0.0F;
        ASSERT_TRUE(loan::read_term(c.typed[0], p));
        const loan::schedule_plan plan = loan::plan_schedule(p, pay);
        const loan::schedule_summary summary = loan::summarize_schedule(plan);
        ASSERT_EQ(summary.reason, c.reason) << name_of(c);
        if (c.reason != no_schedule::none) {
            continue;
        }
        EXPECT_EQ(plan.periods, c.periods) << name_of(c);
        EXPECT_EQ(summary.total_payment, c.totals[0]) << name_of(c);
        EXPECT_EQ(summary.total_interest, c.totals[1]) << name_of(c);
        EXPECT_EQ(summary.total_principal, c.totals[2]) << name_of(c);
        loan::schedule_rows rows(plan);
        schedule_row row{};
        std::size_t kept = 0;
        std::int32_t count = 0;
        while (rows.next(row)) {
            ++count;
            const bool all_kept = c.rows.size() == static_cast<std::size_t>(c.periods);
            if (all_kept || count == 1 || count == c.periods) {
                ASSERT_LT(kept, c.rows.size()) << name_of(c);
                EXPECT_TRUE(same_row(row, c.rows[kept]))
                    << name_of(c) << ": got " << shown(row) << ", expected " << shown(c.rows[kept]);
                ++kept;
            }
        }
        EXPECT_FALSE(rows.reached_limit()) << name_of(c);
        EXPECT_EQ(count, c.periods) << name_of(c);
        EXPECT_EQ(kept, c.rows.size()) << name_of(c);
        EXPECT_EQ(row.balance, 0) << name_of(c);
    }
}

// The interest of one period, worked by hand: balance (thousandths) x (r - 1), r being
// significand x 2^exponent, rounded to thousandths with ties to even.
TEST(schedule, period_interest_rounds_exactly_with_ties_to_even) {
    struct interest_case {
        std::int64_t balance;
        std::int32_t significand;
        int exponent;
        std::int64_t interest;
    };
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    const interest_case cases[] = {
        {1, 3, -1, 0},                         // r = 1.5: 0.5 is a tie, to 0
        {3, 3, -1, 2},                         // 1.5 to 2
        {5, 3, -1, 2},                         // 2.5 to 2
        {-1, 3, -1, 0},                        // -0.5 to 0
        {-3, 3, -1, -2},                       // -1.5 to -2
        {-3, 5, -2, -1},                       // r = 1.25: -0.75 to -1
        {-5, 5, -2, -1},                       // -1.25 to -1
        {-1, 1 << 23, -24, 0},                 // r = 0.5: -1 x -0.5 = 0.5, a tie, to 0
        {-3, 1 << 23, -24, 2},                 // 1.5 to 2
        {1, (1 << 24) - 1, -24, 0},            // r = 1 - 2^-24: -2^-24 to 0
        {-1, (1 << 24) - 1, -24, 0},           // 2^-24 to 0
        {1, 1, -100, -1},                      // r = 2^-100: -1 + 2^-100 to -1
        {7, 1, -90, -7},                       // r = 2^-90: the whole balance, negated
        {-7, -1, -149, 7},                     // r = -2^-149
        {1000, 0, 0, -1000},                   // r = 0
        {7, -(1 << 23), -23, -14},             // r = -1: a rate of -2
        {7, 3, 0, 14},                         // r = 3, a whole r
        {limit - 1, 1 << 23, -22, limit - 1},  // r = 2: the balance again, just below 10^15
        {-(limit - 1), 1 << 23, -22, -(limit - 1)},
        {0, 1 << 23, 80, 0},                      // r = 2^103: nothing owed, no interest
        {-2, -(1 << 23), -24, 3},                 // r = -0.5: -2 x -1.5
        {1, 1, 59, (std::int64_t{1} << 59) - 1},  // r = 2^59: below 10^15 still
        {limit / 2 - 1, 3, 0, limit - 2},         // r = 3: twice the balance, just below
    };
    for (const interest_case& c : cases) {
        std::int64_t interest = 12345;
        EXPECT_TRUE(loan::period_interest(c.balance, c.significand, c.exponent, interest))
            << c.balance << " x " << c.significand << " x 2^" << c.exponent;
        EXPECT_EQ(interest, c.interest)
            << c.balance << " x " << c.significand << " x 2^" << c.exponent;
    }
}

// An interest of 10^15 or more has no figure: false.
TEST(schedule, period_interest_refuses_the_limit) {
    struct over_case {
        std::int64_t balance;
        std::int32_t significand;
        int exponent;
    };
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    const over_case cases[] = {
        {limit / 2, 3, 0},      // r = 3: exactly 10^15
        {limit - 1, 5, -1},     // r = 2.5: 1.5 times the balance
        {2, 1, 59},             // 2 x (2^59 - 1)
        {1, 1, 62},             // r = 2^62
        {1, 1 << 23, 47},       // r = 2^70
        {-1, 1 << 23, 104},     // r = 2^127
        {-(limit - 1), -3, 0},  // r = -3
    };
    for (const over_case& c : cases) {
        std::int64_t interest = 12345;
        EXPECT_FALSE(loan::period_interest(c.balance, c.significand, c.exponent, interest))
            << c.balance << " x " << c.significand << " x 2^" << c.exponent;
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

// Without a schedule: the reasons in their order, for loan values no terms give.
TEST(schedule, plan_names_the_first_reason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct plan_case {
        float p;
        loan::payment pay;  // n, r, x
        no_schedule reason;
        std::int32_t periods;
    };
    const plan_case cases[] = {
        {1000, {nan, 1.0F, 1.0F}, no_schedule::no_periods, 0},
        {1000, {-0.0F, 1.0F, 1.0F}, no_schedule::no_periods, 0},
        {1000, {0.0F, 1.0F, nan}, no_schedule::no_periods, 0},
        {1000, {-inf, 1.0F, 1.0F}, no_schedule::no_periods, 0},
        {1000, {inf, 1.0F, nan}, no_schedule::payment_not_finite, 0},
        {1000, {inf, 1.0F, 1.0F}, no_schedule::too_many_periods, 0},
        {1000, {131072.0F, 1.0F, 1.0F}, no_schedule::too_many_periods, 0},
        {1000, {100000.0078125F, 1.0F, 1.0F}, no_schedule::too_many_periods, 0},
        {1000, {100000.0F, 1.0F, 1.0F}, no_schedule::none, 100000},
        {1000, {1e-45F, 1.0F, 1.0F}, no_schedule::none, 1},  // the least n above 0
        {1000, {0.999F, 1.0F, 1.0F}, no_schedule::none, 1},
        {1000, {1.0F, 1.0F, 1.0F}, no_schedule::none, 1},
        {1000, {1.0000001F, 1.0F, 1.0F}, no_schedule::none, 2},
        {inf, {1.0F, 1.0F, 1.0F}, no_schedule::figure_too_large, 0},
        {1000, {1.0F, inf, 1.0F}, no_schedule::figure_too_large, 0},
        {1000, {1.0F, nan, 1.0F}, no_schedule::figure_too_large, 0},
        {1000, {1.0F, 1.0F, -1e16F}, no_schedule::figure_too_large, 0},
    };
    for (const plan_case& c : cases) {
        const loan::schedule_plan plan = loan::plan_schedule(c.p, c.pay);
        EXPECT_EQ(plan.reason, c.reason) << c.pay.n << " " << c.pay.r << " " << c.pay.x;
        if (c.reason == no_schedule::none) {
            EXPECT_EQ(plan.periods, c.periods) << c.pay.n;
        }
    }
}

}  // namespace
