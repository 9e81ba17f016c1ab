/*
 * Computes a loan's figures in two steps, the payment and then the totals. Each result is narrowed
 * to single precision and widened again before further use, so later figures follow from the
 * stored values, not the unrounded ones.
 */
#include "arithmetic/repayment.h"

#include <limits>

#include "arithmetic/single_store.h"

namespace loan {

template <class Extended>
payment compute_payment_in(const terms& loan, const math_error_sink& report) {
    const Extended p = load_single<Extended>(loan.p);
    const Extended ir = load_single<Extended>(loan.ir);
    const Extended y = load_single<Extended>(loan.y);
    const Extended m = load_single<Extended>(loan.m);
    const Extended one(1.0F);
    const Extended hundred(100.0F);

    payment pay{};
    pay.n = store_single(y * m);
    // For ir = 6 and m = 12 this is 6 / 1200 + 1 = 1.005. A zero m also makes n zero for a finite
    // y, so x never uses this quotient.
    pay.r = store_single((ir / (m * hundred)) + one);
    const Extended n = load_single<Extended>(pay.n);
    const Extended r = load_single<Extended>(pay.r);

    // Tested before r, since the equal-parts branch divides by n.
    if (has_no_payments(pay)) {
        pay.x = std::numeric_limits<float>::quiet_NaN();
    } else if (r == one) {
        // The general formula would be 0 / 0 here, as g is 1 too.
        pay.x = store_single(p / n);
    } else {
        // One evaluation for the numerator and the denominator, each report written twice.
        const Extended g =
            checked_pow<Extended>(pay.r, pay.n, [&](const char* function, const char* kind) {
                report(function, kind);
                report(function, kind);
            });
        // After an overflow g is the largest double, and x comes to about p * (r - 1), one
        // period's interest.
        pay.x = store_single(((g * p) * (r - one)) / (g - one));
    }
    return pay;
}

template <class Extended>
totals compute_totals_in(float x, float n, float p) {
    totals sums{};
    sums.t = store_single(load_single<Extended>(x) * load_single<Extended>(n));
    // Taken from the stored t, so a not-a-number x reaches both totals.
    sums.pfi = store_single(load_single<Extended>(sums.t) - load_single<Extended>(p));
    return sums;
}

// The template bodies are visible only here, so another format needs its own instantiations.
template payment compute_payment_in<long double>(const terms&, const math_error_sink&);
template payment compute_payment_in<soft_extended>(const terms&, const math_error_sink&);
template totals compute_totals_in<long double>(float, float, float);
template totals compute_totals_in<soft_extended>(float, float, float);

}  // namespace loan
