// The repayment of a loan in equal instalments: the payment from the four terms, then the
// totals from the payment. Every loan value is single precision; every intermediate result
// between two stores is carried in the extended format, `extended` unless another is named
// (long double or soft_extended: both give the same figures).
#pragma once

#include "arithmetic/extended.h"
#include "arithmetic/power.h"

namespace loan {

struct terms {
    float p;   // amount borrowed
    float ir;  // yearly interest rate in percent
    float y;   // years to settle
    float m;   // payments each year
};

struct payment {
    float n;  // number of payments over the loan
    float r;  // growth factor of one payment period: 1 + ir / (m * 100)
    float x;  // amount of each payment; not a number when n is 0 (no payment exists)
};

struct totals {
    float t;    // total paid over the loan
    float pfi;  // total interest paid
};

// True when the terms give no payments at all (n is 0), so that no payment can be computed.
inline bool has_no_payments(const payment& pay) {
    return pay.n == 0.0F;
}

// n = y * m; r = ir / (m * 100) + 1; x = (r^n * p * (r - 1)) / (r^n - 1), with the power
// evaluated once for both places and each of its reports written twice, once for each. When r is
// exactly 1 (a zero rate, or one too small to register) the loan is repaid in equal parts, x = p /
// n, and no power is evaluated; when n is 0 neither is x.
template <class Extended>
payment compute_payment_in(const terms& loan, const math_error_sink& report);

// t = x * n; pfi = t - p.
template <class Extended>
totals compute_totals_in(float x, float n, float p);

inline payment compute_payment(const terms& loan, const math_error_sink& report) {
    return compute_payment_in<extended>(loan, report);
}

inline totals compute_totals(float x, float n, float p) {
    return compute_totals_in<extended>(x, n, p);
}

}  // namespace loan
