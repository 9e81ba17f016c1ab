// The reference for the power and the loan calculation, from GNU MPFR: the power r^n and each
// operation correctly rounded to the 64-bit-significand extended format (precision 64, its
// exponent range, subnormals by mpfr_subnormalize), each store to single precision, and the
// range and domain rules decided on n ln|r| at 256 bits. Results as soft_extended encodings.
#pragma once

#include <stdint.h>  // before mpfr.h, for mpfr_get_uj

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "arithmetic/soft_extended.h"

namespace reference {

using loan::soft_extended;

// An MPFR number that frees itself.
class number {
  public:
    explicit number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    number(const number&) = delete;
    number& operator=(const number&) = delete;
    ~number() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

// Sets MPFR's exponent range for the extended format while it lives.
class extended_range {
  public:
    extended_range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        // The smallest subnormal 2^-16445 is 0.1b * 2^-16444; the largest value is below 2^16384.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    extended_range(const extended_range&) = delete;
    extended_range& operator=(const extended_range&) = delete;
    ~extended_range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }

  private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// The encoding of an MPFR value of precision 64 inside the extended range.
inline soft_extended encode(mpfr_ptr x) {
    const std::uint16_t sign = mpfr_signbit(x) != 0 ? 0x8000U : 0U;
    if (mpfr_nan_p(x) != 0) {
        return soft_extended::from_bits(static_cast<std::uint16_t>(sign | 0x7FFFU),
                                        std::uint64_t{3} << 62);
    }
    if (mpfr_inf_p(x) != 0) {
        return soft_extended::from_bits(static_cast<std::uint16_t>(sign | 0x7FFFU),
                                        std::uint64_t{1} << 63);
    }
    if (mpfr_zero_p(x) != 0) {
        return soft_extended::from_bits(sign, 0);
    }
    const long lead = mpfr_get_exp(x) - 1;  // x in [2^lead, 2^(lead + 1))
    const long scale = lead >= -16382 ? 63 - lead : 16445;
    number scaled(64);
    mpfr_mul_2si(scaled.get(), x, scale, MPFR_RNDN);  // exact
    mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
    const std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
    const long biased = lead >= -16382 ? lead + 16383 : (significand >> 63);
    return soft_extended::from_bits(static_cast<std::uint16_t>(sign | biased), significand);
}

// r^n correctly rounded to the extended format (no range rules).
inline soft_extended power(float r, float n) {
    const extended_range range;
    number base(24);
    number exponent(24);
    number result(64);
    mpfr_set_flt(base.get(), r, MPFR_RNDN);
    mpfr_set_flt(exponent.get(), n, MPFR_RNDN);
    const int ternary = mpfr_pow(result.get(), base.get(), exponent.get(), MPFR_RNDN);
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    return encode(result.get());
}

// The range and domain rules: the substitute and the report, or nothing when r^n stands.
struct rule_outcome {
    bool applies;
    soft_extended value;
    const char* report;  // nullptr when nothing is written
};

inline rule_outcome rules(float r, float n) {
    const soft_extended largest(DBL_MAX);
    if (r == 0.0F) {
        if (n > 0.0F) {
            return {true, soft_extended(0.0F), nullptr};
        }
        return {true, n == 0.0F ? soft_extended(1.0F) : largest, "DOMAIN"};
    }
    const bool whole = std::isfinite(n) && std::nearbyint(n) == n;
    if (r < 0.0F && !whole) {
        return {true, soft_extended(-std::numeric_limits<double>::quiet_NaN()), "DOMAIN"};
    }
    if (whole && std::fabs(n) <= 127.0F) {
        return {false, {}, nullptr};
    }
    // n ln|r| in double precision is within a few units in its last place (2^-43 relative):
    // where that cannot decide, MPFR does at 256 bits (a double log is much cheaper).
    const double estimate = static_cast<double>(n) * std::log(std::fabs(static_cast<double>(r)));
    int side = 0;
    if (std::isnan(estimate)) {
        side = 0;
    } else if (std::fabs(std::fabs(estimate) - 709.78125) > 1e-9) {
        side = estimate >= 709.78125 ? 1 : estimate <= -709.78125 ? -1 : 0;
    } else {
        number scale(256);
        number bound(256);
        mpfr_set_flt(scale.get(), std::fabs(r), MPFR_RNDN);
        mpfr_log(scale.get(), scale.get(), MPFR_RNDN);
        mpfr_mul_d(scale.get(), scale.get(), n, MPFR_RNDN);
        mpfr_set_d(bound.get(), 709.78125, MPFR_RNDN);
        side = mpfr_cmp(scale.get(), bound.get()) >= 0 ? 1 : 0;
        mpfr_neg(bound.get(), bound.get(), MPFR_RNDN);
        side = mpfr_cmp(scale.get(), bound.get()) <= 0 ? -1 : side;
    }
    if (side > 0) {
        const bool odd = r < 0.0F && std::fabs(std::fmod(n, 2.0F)) == 1.0F;
        return {true, odd ? -largest : largest, "OVERFLOW"};
    }
    if (side < 0) {
        return {true, soft_extended(0.0F), nullptr};
    }
    return {false, {}, nullptr};
}

// The power with the rules, as the program must compute it; the reports in `reports`.
inline soft_extended checked_power(float r, float n, std::vector<std::string>* reports) {
    const rule_outcome rule = rules(r, n);
    if (rule.report != nullptr && reports != nullptr) {
        reports->push_back(std::string("pow: ") + rule.report);
    }
    return rule.applies ? rule.value : power(r, n);
}

// One extended-precision operation on two values of precision 64.
inline void operate(int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t),
                    mpfr_ptr result, mpfr_srcptr a, mpfr_srcptr b) {
    const extended_range range;
    const int ternary = operation(result, a, b, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
}

// A store to single precision (MPFR rounds subnormal floats correctly).
inline float store(mpfr_ptr x) {
    return mpfr_get_flt(x, MPFR_RNDN);
}

struct loan_figures {
    float n, r, x, t, pfi;
    std::vector<std::string> reports;
};

// The whole calculation for the terms p, ir, y, m.
inline loan_figures loan(float p, float ir, float y, float m) {
    number a(64);
    number b(64);
    number c(64);
    number one(64);
    number hundred(64);
    mpfr_set_ui(one.get(), 1, MPFR_RNDN);
    mpfr_set_ui(hundred.get(), 100, MPFR_RNDN);
    loan_figures f{};
    mpfr_set_flt(a.get(), y, MPFR_RNDN);
    mpfr_set_flt(b.get(), m, MPFR_RNDN);
    operate(mpfr_mul, c.get(), a.get(), b.get());
    f.n = store(c.get());
    mpfr_set_flt(a.get(), ir, MPFR_RNDN);
    operate(mpfr_mul, c.get(), b.get(), hundred.get());
    operate(mpfr_div, c.get(), a.get(), c.get());
    operate(mpfr_add, c.get(), c.get(), one.get());
    f.r = store(c.get());
    number pn(64);
    number rn(64);
    number g(64);
    mpfr_set_flt(pn.get(), p, MPFR_RNDN);
    mpfr_set_flt(rn.get(), f.r, MPFR_RNDN);
    if (f.n == 0.0F) {
        f.x = std::numeric_limits<float>::quiet_NaN();
    } else if (f.r == 1.0F) {
        mpfr_set_flt(a.get(), f.n, MPFR_RNDN);
        operate(mpfr_div, c.get(), pn.get(), a.get());
        f.x = store(c.get());
    } else {
        std::vector<std::string> reports;
        const soft_extended power_value = checked_power(f.r, f.n, &reports);
        for (const std::string& report : reports) {
            f.reports.push_back(report + " error");
            f.reports.push_back(report + " error");
        }
        if (power_value.is_nan()) {
            mpfr_set_nan(g.get());
        } else {
            // The encoding back into MPFR: sign, exponent and significand.
            const int biased = power_value.sign_exponent() & 0x7FFF;
            const bool negative = (power_value.sign_exponent() & 0x8000U) != 0;
            if (biased == 0x7FFF) {
                mpfr_set_inf(g.get(), negative ? -1 : 1);
            } else {
                mpfr_set_uj_2exp(g.get(), power_value.significand(),
                                 (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
                if (negative) {
                    mpfr_neg(g.get(), g.get(), MPFR_RNDN);
                }
            }
        }
        operate(mpfr_mul, a.get(), g.get(), pn.get());
        operate(mpfr_sub, b.get(), rn.get(), one.get());
        operate(mpfr_mul, a.get(), a.get(), b.get());
        operate(mpfr_sub, b.get(), g.get(), one.get());
        operate(mpfr_div, c.get(), a.get(), b.get());
        f.x = store(c.get());
    }
    mpfr_set_flt(a.get(), f.x, MPFR_RNDN);
    mpfr_set_flt(b.get(), f.n, MPFR_RNDN);
    operate(mpfr_mul, c.get(), a.get(), b.get());
    f.t = store(c.get());
    mpfr_set_flt(a.get(), f.t, MPFR_RNDN);
    mpfr_set_flt(b.get(), p, MPFR_RNDN);
    operate(mpfr_sub, c.get(), a.get(), b.get());
    f.pfi = store(c.get());
    return f;
}

}  // namespace reference
