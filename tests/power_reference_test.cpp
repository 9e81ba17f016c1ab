// The power and whole loans against GNU MPFR (tests/mpfr_power.h), bit for bit, in both
// extended formats.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/power.h"
#include "arithmetic/repayment.h"
#include "arithmetic/soft_extended.h"
#include "support/hardware_extended.h"
#include "support/mpfr_power.h"
#include "support/power_cases.h"

namespace {

using loan::soft_extended;

// Equal encodings; a not-a-number matches any not-a-number of the same sign.
bool same(soft_extended a, soft_extended b) {
    if (a.is_nan() || b.is_nan()) {
        return a.is_nan() && b.is_nan() && a.sign_exponent() == b.sign_exponent();
    }
    return a.sign_exponent() == b.sign_exponent() && a.significand() == b.significand();
}

std::string show(soft_extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

template <class Extended>
soft_extended program_power(float r, float n, std::vector<std::string>* reports) {
    const Extended g = loan::checked_pow<Extended>(r, n, [&](const char* f, const char* kind) {
        reports->push_back(std::string(f) + ": " + kind);
    });
    if constexpr (std::is_same_v<Extended, soft_extended>) {
        return g;
    } else {
        return from_hardware(g);
    }
}

// The reference's power and reports for one pair.
struct expected_power {
    soft_extended value;
    std::vector<std::string> reports;
};

expected_power reference_power(float r, float n) {
    expected_power e;
    e.value = reference::checked_power(r, n, &e.reports);
    return e;
}

// Compares one pair in the given format; false (with a message) on a difference.
template <class Extended>
bool matches(float r, float n, const expected_power& expected) {
    std::vector<std::string> reports;
    const soft_extended actual = program_power<Extended>(r, n, &reports);
    if (same(actual, expected.value) && reports == expected.reports) {
        return true;
    }
    ADD_FAILURE() << std::hexfloat << "r = " << r << ", n = " << n << ": " << show(actual)
                  << ", MPFR " << show(expected.value);
    return false;
}

// In both formats where the host has the hardware one.
bool matches_reference(float r, float n) {
    const expected_power expected = reference_power(r, n);
    const bool soft = matches<soft_extended>(r, n, expected);
    return (!loan::long_double_is_extended || matches<long double>(r, n, expected)) && soft;
}

// A million pairs from a fixed seed, in shards that can run side by side.
constexpr int shards = 4;
constexpr std::size_t pairs_per_shard = 250'000;

class power_reference_shard : public testing::TestWithParam<int> {};

TEST_P(power_reference_shard, drawn_pairs_are_correctly_rounded) {
    const auto cases =
        power_cases::draw(20261222 + static_cast<std::uint64_t>(GetParam()), pairs_per_shard);
    int failures = 0;
    for (const auto& [r, n] : cases) {
        if (!matches_reference(r, n) && ++failures == 10) {
            FAIL() << "too many differences";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(million, power_reference_shard, testing::Range(0, shards));

struct power_pair {
    const char* name;
    float r;
    float n;
};

void PrintTo(const power_pair& c, std::ostream* os) {
    *os << c.name;
}

class power_reference_case : public testing::TestWithParam<power_pair> {};

TEST_P(power_reference_case, is_correctly_rounded) {
    EXPECT_TRUE(matches_reference(GetParam().r, GetParam().n));
}

INSTANTIATE_TEST_SUITE_P(
    targeted, power_reference_case,
    testing::Values(
        // The loans where hosts used to differ, and their stored r and n.
        power_pair{"century_loan", 1.0F + 0.18164F / 12.0F, 11052.0F},
        power_pair{"daily_tiny_rate", 1.0F + 0.0000899F / 365.0F, 17520.0F},
        power_pair{"smallest_rate_long", 1.0F + 0x1p-23F, 0x1p33F},
        power_pair{"largest_below_one_long", 1.0F - 0x1p-24F, -0x1p34F},
        power_pair{"deep_subnormal", 0x1p-149F, 110.0F},
        power_pair{"just_subnormal", 0x1.fffffep-129F, 127.0F},
        power_pair{"underflows_to_zero", 0x1p-149F, 127.0F},
        power_pair{"overflows_to_infinity", 0x1p-149F, -127.0F},
        power_pair{"largest_to_127", 0x1.fffffep127F, 127.0F},
        power_pair{"negative_odd", -0x1.fffffep127F, 127.0F},
        power_pair{"square_root_of_two", 2.0F, 0.5F}, power_pair{"tiny_fraction", 3.0F, 0x1p-149F},
        power_pair{"tiny_fraction_below_one", 0.75F, -0x1p-149F},
        power_pair{"near_overflow", 1.01F, 71335.0F}, power_pair{"near_underflow", 0.99F, 70624.0F},
        // Found by a search: the first evaluation cannot decide the rounding, the wider one does.
        power_pair{"needs_the_wider_evaluation", 1.0F + 0x1p-23F, 0x1.1d2bcap+30F},
        // Just below 1 by less than half a unit (2^-65), so rounded up to 1, a carry into the
        // exponent: all but the last. The first is the stored r and n of the loan 10000,
        // -100 2^-24 %, 2^-42 years, 1 payment a year; the last two lie each side of
        // n = 2^-65 / ln 2 at r = 1/2, the last one below 1 by more than half a unit.
        power_pair{"carry_loan", 1.0F - 0x1p-24F, 0x1p-42F},
        power_pair{"carry_negative_power", 2.0F, -0x1p-66F},
        power_pair{"carry_largest_float", 0x1.fffffep127F, -0x1p-73F},
        power_pair{"carry_smallest_subnormal", 0x1p-149F, 0x1p-73F},
        power_pair{"carry_just_inside", 0.5F, 0x1.715476p-65F},
        power_pair{"carry_just_outside", 0.5F, 0x1.715478p-65F},
        // The boundaries of n > 0 for the bases with their own rules.
        power_pair{"zero_to_a_half", 0.0F, 0.5F}, power_pair{"zero_to_one", 0.0F, 1.0F},
        power_pair{"zero_to_minus_a_half", 0.0F, -0.5F},
        power_pair{"infinity_to_a_half", std::numeric_limits<float>::infinity(), 0.5F},
        power_pair{"infinity_to_one", std::numeric_limits<float>::infinity(), 1.0F},
        power_pair{"infinity_to_minus_a_half", std::numeric_limits<float>::infinity(), -0.5F}),
    [](const testing::TestParamInfo<power_pair>& info) { return info.param.name; });

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

template <class Extended>
void expect_loan_as_reference(const loan::terms& t) {
    const reference::loan_figures expected = reference::loan(t.p, t.ir, t.y, t.m);
    std::vector<std::string> reports;
    const loan::payment pay =
        loan::compute_payment_in<Extended>(t, [&](const char* f, const char* kind) {
            reports.push_back(std::string(f) + ": " + kind + " error");
        });
    const loan::totals sums = loan::compute_totals_in<Extended>(pay.x, pay.n, t.p);
    const auto same_float = [](float a, float b) {
        return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b));
    };
    EXPECT_TRUE(same_float(pay.n, expected.n) && same_float(pay.r, expected.r) &&
                same_float(pay.x, expected.x) && same_float(sums.t, expected.t) &&
                same_float(sums.pfi, expected.pfi) && reports == expected.reports)
        << std::hexfloat << "terms " << t.p << ", " << t.ir << ", " << t.y << ", " << t.m << ": x "
        << pay.x << " (MPFR " << expected.x << "), t " << sums.t << " (MPFR " << expected.t << ")";
}

TEST(loan_reference, drawn_loans_match_the_model_in_both_formats) {
    std::mt19937_64 bits_source(7);
    const auto uniform = [&](double low, double high) {
        return static_cast<float>(low + (high - low) * static_cast<double>(bits_source() >> 11) *
                                            0x1p-53);
    };
    for (int i = 0; i < 20000; ++i) {
        loan::terms t{};
        t.p = std::round(uniform(100, 1e6) * 100.0F) / 100.0F;
        switch (i % 4) {
            case 0:  // ordinary loans
                t = {t.p, uniform(0.5, 25), std::round(uniform(1, 40)), 12};
                break;
            case 1:  // century-long loans
                t = {t.p, uniform(1, 25), std::round(uniform(50, 120)), 12};
                break;
            case 2:  // tiny rates, daily payments
                t = {t.p, uniform(0.00001, 0.05), std::round(uniform(1, 60)), 365};
                break;
            default:  // negative rates and fractional terms
                t = {t.p, uniform(-20, 20), uniform(0.5, 30), std::round(uniform(1, 52))};
                break;
        }
        expect_loan_as_reference<soft_extended>(t);
        if (loan::long_double_is_extended) {
            expect_loan_as_reference<long double>(t);
        }
        if (HasFailure()) {
            return;
        }
    }
}

TEST(loan_reference, worked_and_edge_loans_match_the_model) {
    for (const loan::terms t :
         {loan::terms{10000, 8, 10, 12}, loan::terms{100000, 5, 30, 12},
          loan::terms{250000, 6.5F, 25, 12}, loan::terms{10000, 12, 8000, 12},
          loan::terms{10000, -12, 8000, 12}, loan::terms{10000, 8, 0.5F, 1},
          loan::terms{841931.01F, 18.164F, 921, 12}, loan::terms{472975.79F, 0.00899F, 48, 365},
          loan::terms{10000, -2400, 2.5F, 1},
          loan::terms{10000, std::numeric_limits<float>::infinity(), 0.5F, 1},
          loan::terms{10000, -100 * 0x1p-24F, 0x1p-42F, 1}}) {
        expect_loan_as_reference<soft_extended>(t);
        if (loan::long_double_is_extended) {
            expect_loan_as_reference<long double>(t);
        }
    }
}

}  // namespace
