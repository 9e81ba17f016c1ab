#include "arithmetic/schedule.h"

#include <bit>

#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/thousandths.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

constexpr std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

constexpr bool below_limit(std::int64_t value) {
    return magnitude(value) < static_cast<std::uint64_t>(schedule_figure_limit);
}

// A quotient of 2^62 or more stands for a product beyond the limit, whatever is added to it.
constexpr std::uint64_t quotient_bound = std::uint64_t{1} << 62;

// The number of periods for a positive n of at most schedule_max_periods: n, or the next whole
// number above it. n = significand x 2^exponent with a negative exponent, since n < 2^24.
std::int32_t whole_periods_above(const single_fields& n) {
    const std::uint32_t significand = single_significand(n);
    const int shift = -single_unit_exponent(n.biased_exponent);
    if (shift >= 32) {
        return 1;  // 0 < n < 1
    }
    const std::uint32_t whole = significand >> shift;
    const bool fraction = (significand & ((std::uint32_t{1} << shift) - 1)) != 0;
    return static_cast<std::int32_t>(whole + (fraction ? 1 : 0));
}

void widen(figure_range& range, std::int64_t value) {
    range.least = value < range.least ? value : range.least;
    range.greatest = value > range.greatest ? value : range.greatest;
}

}  // namespace

schedule_plan plan_schedule(float p, const payment& pay) {
    schedule_plan plan{no_schedule::none, 0, 0, 0, 0, 0};
    const single_fields n = single_fields_of(std::bit_cast<std::uint32_t>(pay.n));
    const single_fields x = single_fields_of(std::bit_cast<std::uint32_t>(pay.x));
    const single_fields r = single_fields_of(std::bit_cast<std::uint32_t>(pay.r));
    const bool n_is_nan = n.biased_exponent == single_max_biased && n.fraction != 0;
    if (n_is_nan || n.negative || (n.biased_exponent == 0 && n.fraction == 0)) {
        plan.reason = no_schedule::no_periods;
        return plan;
    }
    if (x.biased_exponent == single_max_biased) {
        plan.reason = no_schedule::payment_not_finite;
        return plan;
    }
    // 100000 < 2^17: from that exponent on n is beyond it, an infinity included.
    if (n.biased_exponent >= single_bias + 17 || whole_periods_above(n) > schedule_max_periods) {
        plan.reason = no_schedule::too_many_periods;
        return plan;
    }
    plan.periods = whole_periods_above(n);
    if (!thousandths_of(p, schedule_figure_limit, plan.opening) ||
        !thousandths_of(pay.x, schedule_figure_limit, plan.payment) ||
        r.biased_exponent == single_max_biased) {
        plan.reason = no_schedule::figure_too_large;
        return plan;
    }
    const auto significand = static_cast<std::int32_t>(single_significand(r));
    plan.rate_significand = r.negative ? -significand : significand;
    plan.rate_exponent = significand == 0 ? 0 : single_unit_exponent(r.biased_exponent);
    return plan;
}

bool period_interest(std::int64_t balance, std::int32_t rate_significand, int rate_exponent,
                     std::int64_t& interest) {
    // balance x r - balance = sign x (v / 2^shift - sign x balance), with v = |balance x
    // rate_significand| (below 2^60 x 2^24) and sign that of the product: rounding to nearest
    // with ties to even is the same on both sides of 0, so v / 2^shift - sign x balance is
    // rounded and given the sign.
    const bool negative = (balance < 0) != (rate_significand < 0);
    uint128 v = uint128{magnitude(balance)} * uint128{magnitude(rate_significand)};
    int shift = -rate_exponent;
    if (shift <= 0) {
        // A whole r: the product is whole too, and from 2^62 on beyond the limit.
        if (v != 0 && bit_width(v) - shift > 62) {
            return false;
        }
        v <<= -shift;
        shift = 0;
    }
    const std::int64_t other = negative ? -balance : balance;
    std::int64_t rounded = -other;
    // From 2^85 on, v / 2^shift is below half a thousandth: what is rounded is whole already.
    if (shift < 85) {
        const uint128 quotient = v >> shift;
        if (quotient >= quotient_bound) {
            return false;
        }
        rounded += static_cast<std::int64_t>(quotient);
        if (shift > 0) {
            const uint128 half = uint128{1} << (shift - 1);
            if (rounds_up_half_even(v & ((half << 1) - 1), half, (rounded & 1) != 0)) {
                ++rounded;
            }
        }
    }
    rounded = negative ? -rounded : rounded;
    if (!below_limit(rounded)) {
        return false;
    }
    interest = rounded;
    return true;
}

bool schedule_rows::next(schedule_row& row) {
    if (reached_limit_ || period_ >= plan_.periods) {
        return false;
    }
    std::int64_t interest = 0;
    if (!period_interest(balance_, plan_.rate_significand, plan_.rate_exponent, interest)) {
        reached_limit_ = true;
        return false;
    }
    const bool last = period_ + 1 == plan_.periods;
    const std::int64_t principal = last ? balance_ : plan_.payment - interest;
    const std::int64_t paid = last ? balance_ + interest : plan_.payment;
    const std::int64_t after = balance_ - principal;
    if (!below_limit(principal) || !below_limit(paid) || !below_limit(after)) {
        reached_limit_ = true;
        return false;
    }
    ++period_;
    row = {period_, paid, interest, principal, after};
    balance_ = after;
    return true;
}

schedule_summary summarize_schedule(const schedule_plan& plan) {
    schedule_summary summary{plan.reason, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (plan.reason != no_schedule::none) {
        return summary;
    }
    schedule_rows rows(plan);
    schedule_row row{};
    bool first = true;
    while (rows.next(row)) {
        summary.total_payment += row.payment;
        summary.total_interest += row.interest;
        summary.total_principal += row.principal;
        if (!below_limit(summary.total_payment) || !below_limit(summary.total_interest) ||
            !below_limit(summary.total_principal)) {
            summary.reason = no_schedule::figure_too_large;
            return summary;
        }
        if (first) {
            summary.payment = {row.payment, row.payment};
            summary.interest = {row.interest, row.interest};
            summary.principal = {row.principal, row.principal};
            summary.balance = {row.balance, row.balance};
            first = false;
        }
        widen(summary.payment, row.payment);
        widen(summary.interest, row.interest);
        widen(summary.principal, row.principal);
        widen(summary.balance, row.balance);
    }
    if (rows.reached_limit()) {
        summary.reason = no_schedule::figure_too_large;
        return summary;
    }
    widen(summary.payment, summary.total_payment);
    widen(summary.interest, summary.total_interest);
    widen(summary.principal, summary.total_principal);
    return summary;
}

}  // namespace loan
