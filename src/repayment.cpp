#include "repayment.h"

#include <limits>

#include "extended.h"

namespace loan {

payment compute_payment(const terms& loan, const math_error_sink& report) {
    const extended p = loan.p;
    const extended ir = loan.ir;
    const extended y = loan.y;
    const extended m = loan.m;

    payment pay{};
    pay.n = static_cast<float>(y * m);
    pay.r = static_cast<float>((ir / (m * 100.0L)) + 1.0L);
    const extended n = pay.n;
    const extended r = pay.r;

    if (has_no_payments(pay)) {
        pay.x = std::numeric_limits<float>::quiet_NaN();
    } else if (r == 1.0L) {
        pay.x = static_cast<float>(p / n);
    } else {
        const extended numerator = (checked_pow(r, n, report) * p) * (r - 1.0L);
        pay.x = static_cast<float>(numerator / (checked_pow(r, n, report) - 1.0L));
    }
    return pay;
}

totals compute_totals(float x, float n, float p) {
    totals sums{};
    sums.t = static_cast<float>(static_cast<extended>(x) * static_cast<extended>(n));
    sums.pfi = static_cast<float>(static_cast<extended>(sums.t) - static_cast<extended>(p));
    return sums;
}

}  // namespace loan
