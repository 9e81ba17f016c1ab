// The schedule of a loan: each period's payment, interest and principal and the balance after
// it, in whole thousandths computed exactly from the terms as typed (no floating point) and the
// payment the report prints; the totals, and why a loan has no schedule.
#pragma once

#include <cstdint>
#include <span>

#include "arithmetic/exact_value.h"
#include "arithmetic/uint128.h"
#include "arithmetic/wide_unsigned.h"

namespace loan {

// The most periods a schedule has.
inline constexpr std::int32_t schedule_max_periods = 100000;
// Every figure of a schedule, totals included, stays below 10^15 in magnitude: 10^18
// thousandths.
inline constexpr std::int64_t schedule_figure_limit = 1'000'000'000'000'000'000;

// Why a loan has no schedule, in the order they are looked for: a term is past what is held
// exactly (held_value); YEARS x PER_YEAR is not above 0; the payment is not a finite number; the
// rate of a period is below -1; there would be more than schedule_max_periods periods; a figure
// would reach the limit; a period before the last does not bring the balance nearer 0.
enum class no_schedule {
    none,
    term_not_held,
    no_periods,
    payment_not_finite,
    rate_below_minus_one,
    too_many_periods,
    figure_too_large,
    not_paying_off,
};

// The four terms' exact values: AMOUNT, RATE, YEARS and PER_YEAR.
struct exact_terms {
    exact_value p;
    exact_value ir;
    exact_value y;
    exact_value m;
};

// One period: its number (from 1) and its figures in thousandths.
struct schedule_row {
    std::int32_t period;
    std::int64_t payment;
    std::int64_t interest;
    std::int64_t principal;
    std::int64_t balance;  // after the period
};

// The rate of a period, RATE / (100 x PER_YEAR), exactly: its sign and its magnitude as a ratio
// of two integers; with the magnitude times 2^64, rounded down, for the common case of each
// interest. `huge` when the magnitude is 2^60 or more: then every balance but 0 has an interest
// beyond the limit.
struct period_rate {
    bool negative = false;
    bool huge = false;
    uint128 scaled = 0;  // floor(magnitude x 2^64), when not huge
    wide_unsigned numerator;
    wide_unsigned denominator{1};
};

// The rate of RATE and PER_YEAR (held, PER_YEAR not 0).
period_rate rate_of_period(const held_number& rate, const held_number& per_year);

// The interest of a period: `balance` (thousandths, below the limit in magnitude) times the
// rate, rounded to thousandths, ties to even, into `interest`; false when its magnitude reaches
// schedule_figure_limit.
bool period_interest(std::int64_t balance, const period_rate& rate, std::int64_t& interest);

// An extra payment toward the principal in one period (from 1), in thousandths (at least 0).
struct extra_payment {
    std::int32_t period;
    std::int64_t amount;
};

// The extra payments of a schedule: `every` in each period, and `single` in the periods they
// name, in increasing order of period, one for a period at most; each period's together below
// schedule_figure_limit. On a negative amount they are paid with the payment's sign.
struct schedule_extras {
    std::int64_t every = 0;
    std::span<const extra_payment> single;
};

// What the schedule starts from: the opening balance (AMOUNT rounded to thousandths, ties to
// even), the payment (x rounded to thousandths, as the report prints it), the rate of a period
// and the number of periods (YEARS x PER_YEAR, or the next whole number above it). When
// `reason` is not none, there is no schedule and the other fields mean nothing;
// figure_too_large is found here only for the opening balance and the payment, and by the rows
// for the rest.
struct schedule_plan {
    no_schedule reason = no_schedule::none;
    std::int32_t periods = 0;
    std::int64_t opening = 0;
    std::int64_t payment = 0;
    period_rate rate;
    schedule_extras extras;
    // For the term of a payment: the periods are a bound, not a count, and a loan not paid off
    // within them has no schedule (too_many_periods).
    bool until_paid = false;
    // PER_YEAR when it is exactly a whole number from 1 (at most schedule_max_periods + 1, which
    // stands for any more), else 0.
    std::int32_t per_year = 0;
};

// The plan of the terms as typed, with x, the payment the report computed from them, and the
// extra payments.
schedule_plan plan_schedule(const exact_terms& terms, float x, const schedule_extras& extras = {});

// The plan of the term of a payment: AMOUNT, RATE and PER_YEAR as typed (YEARS is not looked
// at), the payment of each period in thousandths (at least 0, paid with the amount's sign) and
// the extras, for up to schedule_max_periods periods. The reasons are looked for as for a plan
// of the terms; PER_YEAR must be above 0, else no_periods.
schedule_plan plan_payment_schedule(const exact_terms& terms, std::int64_t payment,
                                    const schedule_extras& extras = {});

// The rows of a plan that has a schedule, in order, until the balance is paid. Each period's
// interest is the balance before it times the rate, and what is owed the balance with the
// interest; its payment is the plan's with the period's extras. The period is the last when
// its payment reaches what is owed (at least it, when what is owed is above 0; at most it,
// below 0; any payment, when nothing is owed), or when it is the last of the periods (not for
// the term of a payment): then it pays what is owed (principal = the balance before, the
// balance after 0). In any other period the principal is the payment less the interest, and
// the balance after must be nearer 0 than the one before, unless an extra comes in a later
// period.
class schedule_rows {
  public:
    explicit schedule_rows(const schedule_plan& plan) : plan_(plan), balance_(plan.opening) {}

    // The next row into `row`; false after the last one, or when this period has no row:
    // stopped() then says why (figure_too_large; not_paying_off, with stalled() the row of that
    // period as it would be; or, for the term of a payment not paid off within its periods,
    // too_many_periods), and no row is given.
    bool next(schedule_row& row);
    no_schedule stopped() const { return stopped_; }
    const schedule_row& stalled() const { return stalled_; }

  private:
    bool stop(no_schedule reason) {
        stopped_ = reason;
        return false;
    }

    const schedule_plan& plan_;
    std::int64_t balance_;
    std::int32_t period_ = 0;
    std::size_t next_single_ = 0;  // the first of the plan's single extras still to come
    bool paid_ = false;
    no_schedule stopped_ = no_schedule::none;
    schedule_row stalled_{};
};

// How rows are given: one a period, or one a year of the plan's per_year periods (the last year
// may be shorter), with the year's number, the sums of its payments, interest and principal,
// and the balance at its end. Years need a plan whose per_year is not 0.
enum class schedule_grouping { periods, years };

class grouped_rows {
  public:
    grouped_rows(const schedule_plan& plan, schedule_grouping grouping)
        : rows_(plan),
          per_group_(grouping == schedule_grouping::years && plan.per_year > 0 ? plan.per_year
                                                                               : 1) {}

    // As schedule_rows::next, a group at a time; a group's sum that reaches the limit stops
    // them too (figure_too_large).
    bool next(schedule_row& row);
    no_schedule stopped() const {
        return too_large_ ? no_schedule::figure_too_large : rows_.stopped();
    }
    const schedule_row& stalled() const { return rows_.stalled(); }

  private:
    schedule_rows rows_;
    std::int32_t per_group_;
    std::int32_t group_ = 0;
    bool too_large_ = false;
};

// The least and the greatest of a column's figures.
struct figure_range {
    std::int64_t least;
    std::int64_t greatest;
};

// A whole schedule looked over before it is written, in the rows of its grouping: the reason
// there is none (the plan's, or the rows' when they stop, or figure_too_large when a total
// reaches the limit), the period that does not bring the balance nearer 0 (for
// not_paying_off), the number of rows, the last row, the totals of the payments, the interest
// and the principal, and each column's range, the totals row included.
struct schedule_summary {
    no_schedule reason;
    schedule_row stalled;
    std::int32_t rows;
    schedule_row last;
    std::int64_t total_payment;
    std::int64_t total_interest;
    std::int64_t total_principal;
    figure_range payment;
    figure_range interest;
    figure_range principal;
    figure_range balance;
};

schedule_summary summarize_schedule(const schedule_plan& plan,
                                    schedule_grouping grouping = schedule_grouping::periods);

}  // namespace loan
