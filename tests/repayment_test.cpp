#include "arithmetic/repayment.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/fixed3.h"
#include "worked_loans.h"

namespace {

struct figures {
    loan::payment pay;
    loan::totals sums;
    std::vector<std::string> reports;
};

template <class Extended>
figures compute_in(loan::terms t) {
    figures f{};
    f.pay = loan::compute_payment_in<Extended>(t, [&](const char* function, const char* kind) {
        f.reports.push_back(std::string(function) + ": " + kind + " error");
    });
    f.sums = loan::compute_totals_in<Extended>(f.pay.x, f.pay.n, t.p);
    return f;
}

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The figures in the software extended format, checked to be bit for bit those of the hardware
// format where the host has it.
figures compute(loan::terms t) {
    const figures soft = compute_in<loan::soft_extended>(t);
    if (loan::long_double_is_extended) {
        const figures hard = compute_in<long double>(t);
        EXPECT_EQ(bits(soft.pay.n), bits(hard.pay.n));
        EXPECT_EQ(bits(soft.pay.r), bits(hard.pay.r));
        EXPECT_EQ(bits(soft.pay.x), bits(hard.pay.x));
        EXPECT_EQ(bits(soft.sums.t), bits(hard.sums.t));
        EXPECT_EQ(bits(soft.sums.pfi), bits(hard.sums.pfi));
        EXPECT_EQ(soft.reports, hard.reports);
    }
    return soft;
}

class worked_loans : public testing::TestWithParam<worked::loan_case> {};

TEST_P(worked_loans, print_the_known_figures) {
    const worked::loan_case& c = GetParam();
    const figures f = compute(c.terms);
    EXPECT_EQ(f.pay.n, c.n);
    EXPECT_EQ(loan::format_fixed3(f.pay.x).view(), c.payment);
    EXPECT_EQ(loan::format_fixed3(f.sums.pfi).view(), c.interest);
    EXPECT_EQ(loan::format_fixed3(f.sums.t).view(), c.total);
    const std::vector<std::string> overflow(c.overflow_reports, "pow: OVERFLOW error");
    EXPECT_EQ(f.reports, overflow);
}

// The typed terms, as the whole program's tests type them, are the stored ones: each read as
// by the C library's strtof.
TEST_P(worked_loans, typed_terms_are_the_stored_ones) {
    const worked::loan_case& c = GetParam();
    std::istringstream typed(c.typed);
    std::string p, ir, y, m, rest;
    typed >> p >> ir >> y >> m;
    EXPECT_FALSE(typed >> rest);
    EXPECT_EQ(bits(std::strtof(p.c_str(), nullptr)), bits(c.terms.p));
    EXPECT_EQ(bits(std::strtof(ir.c_str(), nullptr)), bits(c.terms.ir));
    EXPECT_EQ(bits(std::strtof(y.c_str(), nullptr)), bits(c.terms.y));
    EXPECT_EQ(bits(std::strtof(m.c_str(), nullptr)), bits(c.terms.m));
}

INSTANTIATE_TEST_SUITE_P(table, worked_loans, testing::ValuesIn(worked::loans),
                         [](const testing::TestParamInfo<worked::loan_case>& info) {
                             return info.param.name;
                         });

// Nine significant digits name one float each, so these literals are the stored values.
TEST(compute_payment, stores_each_value_in_single_precision) {
    const figures f = compute({10000, 8, 10, 12});
    EXPECT_EQ(f.pay.r, 1.00666666F);
    // 8 / 1200 = 0.0066666..., times 2^23 = 55924.05: the stored r is 1 + 55924 * 2^-23.
    EXPECT_EQ(f.pay.r, 1.0F + 55924.0F / 8388608.0F);
    EXPECT_EQ(f.pay.x, 121.327553F);
    EXPECT_EQ(f.sums.t, 14559.3066F);
    EXPECT_EQ(f.sums.pfi, 4559.3066F);
}

TEST(compute_payment, takes_the_even_float_at_the_overflow_halfway_quotient) {
    // With the largest double for the power, the quotient is 99.999904632568359375, exactly
    // halfway between the floats 99.99990081787109375 and 99.999908447265625; the store takes
    // the one with the even significand.
    const figures f = compute({10000, 12, 8000, 12});
    EXPECT_EQ(f.pay.x, 99.999908447265625F);
    EXPECT_EQ(f.pay.r, 1.01F);
    EXPECT_EQ(f.sums.t, 9599991.0F);  // 99.999908447265625 * 96000 = 9599991.2109375
}

TEST(compute_payment, rate_too_small_leaves_r_exactly_one) {
    EXPECT_EQ(compute({10000, 0.00005F, 10, 12}).pay.r, 1.0F);
    EXPECT_EQ(compute({10000, 0.0001F, 10, 12}).pay.r, 1.0F + 0x1p-23F);
}

TEST(compute_payment, no_payments_computes_no_payment) {
    for (const loan::terms t : {loan::terms{10000, 8, 0, 12}, loan::terms{10000, 8, 10, 0},
                                loan::terms{10000, -1200, 0, 12}}) {
        const figures f = compute(t);
        EXPECT_TRUE(loan::has_no_payments(f.pay));
        EXPECT_TRUE(f.reports.empty());  // no power is evaluated, not even r = 0 with n = 0
    }
}

TEST(compute_payment, domain_reports_come_twice) {
    // r = 0 and n = -120: the power is the largest double, so x = -10000 * max / max.
    const figures zero = compute({10000, -1200, -10, 12});
    EXPECT_EQ(zero.reports, std::vector<std::string>(2, "pow: DOMAIN error"));
    EXPECT_EQ(zero.pay.x, -10000.0F);

    // r = -23 and n = 2.5: not a number throughout.
    const figures negative = compute({10000, -2400, 2.5F, 1});
    EXPECT_EQ(negative.reports, std::vector<std::string>(2, "pow: DOMAIN error"));
    EXPECT_TRUE(std::isnan(negative.pay.x));
    EXPECT_TRUE(std::isnan(negative.sums.t));
    EXPECT_TRUE(std::isnan(negative.sums.pfi));
}

TEST(compute_payment, results_past_single_precision_become_infinite) {
    // x = 3.4e38 * 0.01 * 1.01^12 / (1.01^12 - 1), about 3.02e37, is finite; t = 12x, about
    // 3.62e38, is past the largest float (3.40e38) and is stored as infinity.
    const figures f = compute({3.4e38F, 12, 1, 12});
    EXPECT_TRUE(std::isfinite(f.pay.x));
    EXPECT_EQ(loan::format_fixed3(f.sums.t).view(), "+INF");
    EXPECT_EQ(loan::format_fixed3(f.sums.pfi).view(), "+INF");
    EXPECT_EQ(loan::format_fixed3(compute({-3.4e38F, 12, 1, 12}).sums.t).view(), "-INF");
}

}  // namespace
