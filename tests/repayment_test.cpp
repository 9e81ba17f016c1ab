#include "arithmetic/repayment.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/fixed3.h"
#include "support/worked_loans.h"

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

// The special values of a term, each of both signs: zero, infinity, the default not-a-number
// (as "nan" reads), the smallest subnormal and the largest float.
constexpr float special_values[] = {
    0.0F,
    -0.0F,
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::denorm_min(),
    -std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
};

std::string describe(const figures& f) {
    char stored[96];
    std::snprintf(stored, sizeof stored, "n %08x r %08x x %08x t %08x pfi %08x", bits(f.pay.n),
                  bits(f.pay.r), bits(f.pay.x), bits(f.sums.t), bits(f.sums.pfi));
    std::string text = std::string(stored) + " printed ";
    text += loan::format_fixed3(f.pay.x).view();
    text += " ";
    text += loan::format_fixed3(f.sums.pfi).view();
    text += " ";
    text += loan::format_fixed3(f.sums.t).view();
    for (const std::string& report : f.reports) {
        text += ", " + report;
    }
    return text;
}

// Every combination of special values in the four terms: the x87 hardware and the software
// format store the same bits (not-a-number signs and payloads included), print the same
// report and write the same error lines. Only a host whose long double is the x87 format has
// the hardware to compare with (x86-64, i686, x86-64 Windows); elsewhere the named cases
// below check the same rules against figures worked out by hand.
TEST(special_terms, hardware_and_software_formats_agree_byte_for_byte) {
    if (!loan::long_double_is_extended) {
        GTEST_SKIP() << "this host's long double is not the x87 extended format";
    }
    int compared = 0;
    std::string differences;
    int different = 0;
    for (const float p : special_values) {
        for (const float ir : special_values) {
            for (const float y : special_values) {
                for (const float m : special_values) {
                    const loan::terms t{p, ir, y, m};
                    const std::string soft = describe(compute_in<loan::soft_extended>(t));
                    const std::string hard = describe(compute_in<long double>(t));
                    ++compared;
                    if (soft != hard && ++different <= 5) {
                        char terms[80];
                        std::snprintf(terms, sizeof terms, "%08x %08x %08x %08x", bits(p), bits(ir),
                                      bits(y), bits(m));
                        differences += std::string("\nterms ") + terms + "\n  software " + soft +
                                       "\n  hardware " + hard;
                    }
                }
            }
        }
    }
    EXPECT_EQ(compared, 10 * 10 * 10 * 10);
    EXPECT_EQ(different, 0) << differences;
}

struct special_case {
    const char* name;
    loan::terms terms;
    const char* payment;
    const char* interest;
    const char* total;
    int domain_reports;
};

void PrintTo(const special_case& c, std::ostream* os) {
    *os << c.name;
}

class special_loans : public testing::TestWithParam<special_case> {};

TEST_P(special_loans, print_the_extended_formats_not_a_numbers) {
    const special_case& c = GetParam();
    const figures f = compute(c.terms);
    EXPECT_EQ(loan::format_fixed3(f.pay.x).view(), c.payment);
    EXPECT_EQ(loan::format_fixed3(f.sums.pfi).view(), c.interest);
    EXPECT_EQ(loan::format_fixed3(f.sums.t).view(), c.total);
    EXPECT_EQ(f.reports, std::vector<std::string>(c.domain_reports, "pow: DOMAIN error"));
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Worked by hand with the extended format's rule for two not-a-numbers: the larger significand,
// and of two that differ only in sign (as all here do) the positive one.
INSTANTIATE_TEST_SUITE_P(
    table, special_loans,
    testing::Values(
        // n = nan * 1 = +nan; r = -1000 / 100 + 1 = -9, and -9 to a power that is not whole is
        // the domain case, -nan: x = -nan; t = x * n of -nan and +nan, +nan; pfi = t - p, +nan.
        special_case{"negative_base_to_nan", {10000, -1000, nan, 1}, "-NAN", "+NAN", "+NAN", 2},
        // n = -nan * 1 and r = -nan / 100 + 1 are -nan; (-nan)^(-nan) is -nan, and so is every
        // value after it.
        special_case{"negative_nan_terms", {10000, -nan, -nan, 1}, "-NAN", "-NAN", "-NAN", 0},
        // n = +nan, r = -nan: the power of -nan and +nan is +nan; x = ((+nan p) (r - 1)) / (g - 1)
        // meets -nan in r - 1: +nan; t and pfi +nan.
        special_case{"mixed_nan_terms", {10000, -nan, nan, 1}, "+NAN", "+NAN", "+NAN", 0}),
    [](const testing::TestParamInfo<special_case>& info) { return info.param.name; });

}  // namespace
