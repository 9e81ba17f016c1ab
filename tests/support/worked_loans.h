// The worked loans and edge cases with their known figures, for the tests of the calculation and
// of the whole program: the terms as typed and as stored, the number of payments, the three
// printed amounts and how many overflow reports the power writes.
#pragma once

#include <limits>
#include <ostream>

#include "arithmetic/repayment.h"

namespace worked {

struct loan_case {
    const char* name;
    const char* typed;  // the four terms as a user types them
    loan::terms terms;  // the same terms as stored
    float n;
    const char* payment;
    const char* interest;
    const char* total;
    int overflow_reports;
};

inline void PrintTo(const loan_case& c, std::ostream* os) {
    *os << c.name;
}

// The figures are worked results for these terms, found without this program; the power's
// overflow case is worked through in the repayment tests.
inline constexpr loan_case loans[] = {
    {"row1", "10000 8 10 12", {10000, 8, 10, 12}, 120, "121.328", "4559.307", "14559.307", 0},
    {"row2", "100000 5 30 12", {100000, 5, 30, 12}, 360, "536.826", "93257.250", "193257.250", 0},
    {"row3", "5000 12 2 4", {5000, 12, 2, 4}, 8, "712.282", "698.255", "5698.255", 0},
    {"row4",
     "250000 6.5 25 12",
     {250000, 6.5F, 25, 12},
     300,
     "1688.011",
     "256403.406",
     "506403.406",
     0},
    {"row5", "1200 24 1 12", {1200, 24, 1, 12}, 12, "113.472", "161.658", "1361.658", 0},
    {"row6", "1000 10 1 1", {1000, 10, 1, 1}, 1, "1100.000", "100.000", "1100.000", 0},
    {"row7", "8000 7 2.5 12", {8000, 7, 2.5F, 12}, 30, "291.456", "743.665", "8743.665", 0},
    {"row8",
     "50000 3.75 15 26",
     {50000, 3.75F, 15, 26},
     390,
     "167.716",
     "15409.133",
     "65409.133",
     0},
    // r is 1 + 2^-23, the next float above 1.
    {"smallest_rate",
     "10000 0.0001 10 12",
     {10000, 0.0001F, 10, 12},
     120,
     "83.334",
     "0.071",
     "10000.071",
     0},
    {"negative_rate",
     "10000 -8 10 12",
     {10000, -8, 10, 12},
     120,
     "54.134",
     "-3503.908",
     "6496.092",
     0},
    {"fractional_payments",
     "10000 8 10 12.5",
     {10000, 8, 10, 12.5F},
     125,
     "116.464",
     "4558.041",
     "14558.041",
     0},
    {"fractional_years",
     "10000 8 0.5 1",
     {10000, 8, 0.5F, 1},
     0.5F,
     "21192.305",
     "596.152",
     "10596.152",
     0},
    {"negative_amount",
     "-10000 8 10 12",
     {-10000, 8, 10, 12},
     120,
     "-121.328",
     "-4559.307",
     "-14559.307",
     0},
    {"power_overflow",
     "10000 12 8000 12",
     {10000, 12, 8000, 12},
     96000,
     "100.000",
     "9589991.000",
     "9599991.000",
     2},
    {"power_underflow",
     "10000 -12 8000 12",
     {10000, -12, 8000, 12},
     96000,
     "0.000",
     "-10000.000",
     "0.000",
     0},
    {"zero_factor",
     "10000 -1200 10 12",
     {10000, -1200, 10, 12},
     120,
     "0.000",
     "-10000.000",
     "0.000",
     0},
    // r = inf / 100 + 1 = inf and n = 0.5: n ln r is +inf, past the double range, so the power
    // is an OVERFLOW (reported twice) with the largest double M for it. x = ((M 10000) inf) /
    // (M - 1) = +inf, and so are t = x 0.5 and the interest t - 10000.
    {"infinite_rate_half_a_year",
     "10000 inf 0.5 1",
     {10000, std::numeric_limits<float>::infinity(), 0.5F, 1},
     0.5F,
     "+INF",
     "+INF",
     "+INF",
     2},
    // The rate is -100 2^-24 percent and the term 2^-42 years: r = 1 - 2^-24, n = 2^-42, and
    // r^n = e^(n ln r), n ln r just above -2^-66, lies below 1 by less than half the extended
    // unit below 1 (2^-65), so it rounds up to exactly 1. x = ((1 10000) (-2^-24)) / (1 - 1) =
    // -inf, and so are t = x 2^-42 and the interest t - 10000.
    {"power_rounds_up_to_one",
     "10000 -5.9604644775390625e-06 2.2737367544323206e-13 1",
     {10000, -100 * 0x1p-24F, 0x1p-42F, 1},
     0x1p-42F,
     "-INF",
     "-INF",
     "-INF",
     0},
    // A zero rate, or one that does not register in r, repays in equal parts: 10000 / 120.
    {"zero_rate", "10000 0 10 12", {10000, 0, 10, 12}, 120, "83.333", "0.000", "10000.000", 0},
    {"rate_too_small",
     "10000 0.00005 10 12",
     {10000, 0.00005F, 10, 12},
     120,
     "83.333",
     "0.000",
     "10000.000",
     0},
};

}  // namespace worked
