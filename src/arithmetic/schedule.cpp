#include "arithmetic/schedule.h"

#include <bit>

#include "arithmetic/single_layout.h"
#include "arithmetic/thousandths.h"

namespace loan {
namespace {

// The widest numbers formed here, from held terms (decimal: a significand below 2^64, 2^e and
// 5^e with e from -58 to 40; hexadecimal: 2^e with e from -191 to 127): a rate's ratio has a
// 64-bit significand times 2^320 and 5^100 at most (617 bits), and at most 2^61 times that in a
// rounding check (679 bits), or 2^123 times it when its quotient is taken (740 bits); the
// number of periods' ratio has two significands times 2^254 and 5^80 (568 bits), or 2^385 in
// its denominator, times 2^17 at most (below 800 bits). All within wide_unsigned's capacity.

constexpr std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

constexpr bool below_limit(std::int64_t value) {
    return magnitude(value) < static_cast<std::uint64_t>(schedule_figure_limit);
}

constexpr int at_least_zero(int value) {
    return value > 0 ? value : 0;
}

// The positive powers of a number's factors on one side of a ratio, the negative ones on the
// other: numerator / denominator = significand x 2^twos x 5^fives.
struct ratio {
    wide_unsigned numerator;
    wide_unsigned denominator;
};

ratio ratio_of(std::uint64_t significand, int twos, int fives) {
    return {scaled_wide(significand, at_least_zero(twos), at_least_zero(fives)),
            scaled_wide(1, at_least_zero(-twos), at_least_zero(-fives))};
}

// numerator / denominator rounded to nearest, ties to even, into `result`, when below the
// figure limit; false otherwise.
bool rounded_below_limit(ratio value, std::int64_t& result) {
    wide_unsigned limit = value.denominator;
    limit.multiply(static_cast<std::uint64_t>(schedule_figure_limit));
    if (compare(value.numerator, limit) >= 0) {
        return false;
    }
    // Below 10^18 < 2^60.
    auto quotient =
        static_cast<std::uint64_t>(divide_known_width(value.numerator, value.denominator, 60));
    wide_unsigned twice_rest = value.numerator;
    twice_rest.shift_left(1);
    const int against_half = compare(twice_rest, value.denominator);
    quotient += against_half > 0 || (against_half == 0 && (quotient & 1) != 0) ? 1 : 0;
    if (quotient >= static_cast<std::uint64_t>(schedule_figure_limit)) {
        return false;
    }
    result = static_cast<std::int64_t>(quotient);
    return true;
}

// The rounded |balance| x rate, from the candidate m (the rounded scaled product), exactly:
// with v = b x numerator / denominator, 2v is compared with 2m + 1 and 2m - 1 in integers.
// The candidate is at most one away, and a tie goes to the even neighbour.
std::uint64_t checked_interest(std::uint64_t b, const period_rate& rate, std::uint64_t m) {
    wide_unsigned twice_product = rate.numerator;
    twice_product.multiply(2 * b);
    wide_unsigned bound = rate.denominator;
    bound.multiply(2 * m + 1);
    const int above = compare(twice_product, bound);
    if (above != 0) {
        if (above > 0) {
            return m + 1;
        }
    } else {
        return (m & 1) == 0 ? m : m + 1;
    }
    if (m == 0) {
        return 0;
    }
    bound = rate.denominator;
    bound.multiply(2 * m - 1);
    const int below = compare(twice_product, bound);
    if (below < 0) {
        return m - 1;
    }
    return below == 0 && (m & 1) != 0 ? m - 1 : m;
}

}  // namespace

period_rate rate_of_period(const held_number& rate, const held_number& per_year) {
    period_rate result;
    if (rate.significand == 0) {
        result.numerator = wide_unsigned(0);
        return result;
    }
    result.negative = rate.negative != per_year.negative;
    // RATE / (100 x PER_YEAR): 100 = 2^2 x 5^2.
    const int twos = rate.twos - per_year.twos - 2;
    const int fives = rate.fives - per_year.fives - 2;
    result.numerator = scaled_wide(rate.significand, at_least_zero(twos), at_least_zero(fives));
    result.denominator =
        scaled_wide(per_year.significand, at_least_zero(-twos), at_least_zero(-fives));
    wide_unsigned bound = result.denominator;
    bound.shift_left(60);
    result.huge = compare(result.numerator, bound) >= 0;
    if (!result.huge) {
        // Below 2^60 x 2^64.
        wide_unsigned scaled = result.numerator;
        scaled.shift_left(64);
        result.scaled = divide_known_width(scaled, result.denominator, 124);
    }
    return result;
}

bool period_interest(std::int64_t balance, const period_rate& rate, std::int64_t& interest) {
    if (balance == 0) {
        interest = 0;
        return true;
    }
    if (rate.huge) {
        return false;
    }
    // b x scaled / 2^64 + 1/2 is within b / 2^64 below the exact product plus 1/2 (b < 2^60):
    // its whole part m is the rounded product unless the fraction f is 0 or within b / 2^64 of
    // the next whole number, when the exact check decides.
    const std::uint64_t b = magnitude(balance);
    const uint128 low_product = uint128{b} * low64(rate.scaled);
    const std::uint64_t low = low64(low_product);
    const std::uint64_t fraction = low + (std::uint64_t{1} << 63);
    uint128 m = high64(low_product) + (fraction < low ? 1U : 0U);
    if (high64(rate.scaled) != 0) {
        m += uint128{b} * high64(rate.scaled);  // a rate of 1 or more
    }
    // m is at most one above the rounded product: from the limit plus 1 on, that is beyond it.
    if (m > static_cast<std::uint64_t>(schedule_figure_limit)) {
        return false;
    }
    std::uint64_t rounded = low64(m);
    if (fraction == 0 || b > 0 - fraction) {
        rounded = checked_interest(b, rate, rounded);
    }
    if (rounded >= static_cast<std::uint64_t>(schedule_figure_limit)) {
        return false;
    }
    const auto whole = static_cast<std::int64_t>(rounded);
    interest = (balance < 0) != rate.negative ? -whole : whole;
    return true;
}

namespace {

// PER_YEAR as a count when it is exactly a whole number from 1, at most
// schedule_max_periods + 1; else 0.
std::int32_t whole_per_year(const held_number& m) {
    if (m.negative || m.significand == 0 || m.twos < 0 || m.fives < 0) {
        return 0;
    }
    constexpr std::uint64_t most = schedule_max_periods + 1;
    std::uint64_t value = m.significand < most ? m.significand : most;
    for (int i = 0; i < m.twos && value < most; ++i) {
        value *= 2;
    }
    for (int i = 0; i < m.fives && value < most; ++i) {
        value *= 5;
    }
    return static_cast<std::int32_t>(value < most ? value : most);
}

// The four terms held, or term_not_held (YEARS only when it counts).
bool hold_terms(const exact_terms& terms, bool with_years, schedule_plan& plan,
                held_number (&held)[4]) {
    held[0] = held_value(terms.p);
    held[1] = held_value(terms.ir);
    held[2] = with_years ? held_value(terms.y) : held_number{true, false, 1, 0, 0};
    held[3] = held_value(terms.m);
    for (const held_number& number : held) {
        if (!number.held) {
            plan.reason = no_schedule::term_not_held;
            return false;
        }
    }
    plan.per_year = whole_per_year(held[3]);
    return true;
}

// The rate of a period, found only below -1 or not (PER_YEAR is not 0 here).
bool set_rate(const held_number& ir, const held_number& m, schedule_plan& plan) {
    plan.rate = rate_of_period(ir, m);
    if (plan.rate.negative && compare(plan.rate.numerator, plan.rate.denominator) > 0) {
        plan.reason = no_schedule::rate_below_minus_one;
        return false;
    }
    return true;
}

// The opening balance, AMOUNT x 1000 = AMOUNT x 2^3 x 5^3 rounded, with the sign.
bool set_opening(const held_number& p, schedule_plan& plan) {
    if (!rounded_below_limit(ratio_of(p.significand, p.twos + 3, p.fives + 3), plan.opening)) {
        plan.reason = no_schedule::figure_too_large;
        return false;
    }
    plan.opening = p.negative ? -plan.opening : plan.opening;
    return true;
}

}  // namespace

schedule_plan plan_schedule(const exact_terms& terms, float x, const schedule_extras& extras) {
    schedule_plan plan;
    plan.extras = extras;
    held_number held[4];
    if (!hold_terms(terms, true, plan, held)) {
        return plan;
    }
    const held_number& y = held[2];
    const held_number& m = held[3];
    if (y.significand == 0 || m.significand == 0 || y.negative != m.negative) {
        plan.reason = no_schedule::no_periods;
        return plan;
    }
    const single_fields x_fields = single_fields_of(std::bit_cast<std::uint32_t>(x));
    if (x_fields.biased_exponent == single_max_biased) {
        plan.reason = no_schedule::payment_not_finite;
        return plan;
    }
    if (!set_rate(held[1], m, plan)) {
        return plan;
    }
    // YEARS x PER_YEAR, and the next whole number when it is not whole.
    ratio count = ratio_of(y.significand, y.twos + m.twos, y.fives + m.fives);
    count.numerator.multiply(m.significand);
    wide_unsigned most = count.denominator;
    most.multiply_add(schedule_max_periods);
    if (compare(count.numerator, most) > 0) {
        plan.reason = no_schedule::too_many_periods;
        return plan;
    }
    const uint128 whole = divide_known_width(count.numerator, count.denominator, 17);
    plan.periods = static_cast<std::int32_t>(whole) + (count.numerator.is_zero() ? 0 : 1);
    if (!set_opening(held[0], plan) || !thousandths_of(x, schedule_figure_limit, plan.payment)) {
        plan.reason = no_schedule::figure_too_large;
        return plan;
    }
    return plan;
}

schedule_plan plan_payment_schedule(const exact_terms& terms, std::int64_t payment,
                                    const schedule_extras& extras) {
    schedule_plan plan;
    plan.extras = extras;
    plan.until_paid = true;
    held_number held[4];
    if (!hold_terms(terms, false, plan, held)) {
        return plan;
    }
    const held_number& m = held[3];
    if (m.significand == 0 || m.negative) {
        plan.reason = no_schedule::no_periods;
        return plan;
    }
    if (!set_rate(held[1], m, plan)) {
        return plan;
    }
    plan.periods = schedule_max_periods;
    if (!set_opening(held[0], plan)) {
        return plan;
    }
    plan.payment = plan.opening < 0 ? -payment : payment;
    return plan;
}

bool schedule_rows::next(schedule_row& row) {
    if (paid_ || stopped_ != no_schedule::none) {
        return false;
    }
    const std::int32_t period = period_ + 1;
    if (period > plan_.periods) {
        return stop(no_schedule::too_many_periods);  // the term of a payment, not paid off
    }
    std::int64_t interest = 0;
    if (!period_interest(balance_, plan_.rate, interest)) {
        return stop(no_schedule::figure_too_large);
    }
    // Each below 10^18, so the sums fit.
    const std::int64_t owed = balance_ + interest;
    const std::span<const extra_payment> single = plan_.extras.single;
    std::int64_t payment = plan_.payment;
    if (plan_.extras.every != 0 || next_single_ < single.size()) {
        std::int64_t extra = plan_.extras.every;
        if (next_single_ < single.size() && single[next_single_].period == period) {
            extra += single[next_single_++].amount;
        }
        payment += plan_.opening < 0 ? -extra : extra;
    }
    if (!below_limit(owed) || !below_limit(payment)) {
        return stop(no_schedule::figure_too_large);
    }
    const bool reaches = owed > 0 ? payment >= owed : owed < 0 ? payment <= owed : true;
    if (reaches || (!plan_.until_paid && period == plan_.periods)) {
        row = {period, owed, interest, balance_, 0};
        paid_ = true;
    } else {
        row = {period, payment, interest, payment - interest, owed - payment};
        if (!below_limit(row.principal) || !below_limit(row.balance)) {
            return stop(no_schedule::figure_too_large);
        }
        // An extra in a later period of the schedule may yet bring the balance down.
        if (magnitude(row.balance) >= magnitude(balance_) &&
            !(period < plan_.periods &&
              (plan_.extras.every != 0 ||
               (next_single_ < single.size() && single[next_single_].period <= plan_.periods)))) {
            stalled_ = row;
            return stop(no_schedule::not_paying_off);
        }
    }
    period_ = period;
    balance_ = row.balance;
    return true;
}

namespace {

void widen(figure_range& range, std::int64_t value) {
    range.least = value < range.least ? value : range.least;
    range.greatest = value > range.greatest ? value : range.greatest;
}

}  // namespace

bool grouped_rows::next(schedule_row& row) {
    if (per_group_ == 1) {
        return rows_.next(row);  // a row a period, as it comes
    }
    schedule_row part{};
    if (!rows_.next(part)) {
        return false;
    }
    row = {++group_, part.payment, part.interest, part.principal, part.balance};
    // The rest of the year: each figure below the limit, as each sum so far, so the next sum
    // fits.
    while (part.period % per_group_ != 0 && rows_.next(part)) {
        row.payment += part.payment;
        row.interest += part.interest;
        row.principal += part.principal;
        row.balance = part.balance;
        if (!below_limit(row.payment) || !below_limit(row.interest) ||
            !below_limit(row.principal)) {
            too_large_ = true;
            return false;
        }
    }
    return true;
}

schedule_summary summarize_schedule(const schedule_plan& plan, schedule_grouping grouping) {
    schedule_summary summary{plan.reason, {}, 0, {}, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (plan.reason != no_schedule::none) {
        return summary;
    }
    grouped_rows rows(plan, grouping);
    schedule_row row{};
    while (rows.next(row)) {
        summary.total_payment += row.payment;
        summary.total_interest += row.interest;
        summary.total_principal += row.principal;
        if (!below_limit(summary.total_payment) || !below_limit(summary.total_interest) ||
            !below_limit(summary.total_principal)) {
            summary.reason = no_schedule::figure_too_large;
            return summary;
        }
        summary.last = row;
        if (summary.rows++ == 0) {
            summary.payment = {row.payment, row.payment};
            summary.interest = {row.interest, row.interest};
            summary.principal = {row.principal, row.principal};
            summary.balance = {row.balance, row.balance};
        }
        widen(summary.payment, row.payment);
        widen(summary.interest, row.interest);
        widen(summary.principal, row.principal);
        widen(summary.balance, row.balance);
    }
    if (rows.stopped() != no_schedule::none) {
        summary.reason = rows.stopped();
        summary.stalled = rows.stalled();
        return summary;
    }
    widen(summary.payment, summary.total_payment);
    widen(summary.interest, summary.total_interest);
    widen(summary.principal, summary.total_principal);
    return summary;
}

}  // namespace loan
