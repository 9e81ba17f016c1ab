// The schedule of a loan: each period's payment, interest and principal and the balance after
// it, in whole thousandths computed exactly from the stored loan values (no floating point), the
// totals, and why a loan has no schedule.
#pragma once

#include <cstdint>

#include "arithmetic/repayment.h"

namespace loan {

// The most periods a schedule has.
inline constexpr std::int32_t schedule_max_periods = 100000;
// Every figure of a schedule, totals included, stays below 10^15 in magnitude: 10^18
// thousandths.
inline constexpr std::int64_t schedule_figure_limit = 1'000'000'000'000'000'000;

// Why a loan has no schedule, in the order they are looked for: the number of payments is not
// above 0 (or not a number); the payment is not a finite number; there would be more than
// schedule_max_periods periods; a figure would reach the limit (an amount or a rate that is not
// finite counts as such a figure).
enum class no_schedule { none, no_periods, payment_not_finite, too_many_periods, figure_too_large };

// One period: its number (from 1) and its figures in thousandths.
struct schedule_row {
    std::int32_t period;
    std::int64_t payment;
    std::int64_t interest;
    std::int64_t principal;
    std::int64_t balance;  // after the period
};

// What the schedule starts from: the opening balance (p rounded to thousandths), the payment (x
// rounded to thousandths, as the report prints it), the rate of a period (the stored r less 1,
// exactly: r is rate_significand x 2^rate_exponent) and the number of periods (n when it is
// whole, else the next whole number above it). When `reason` is not none, there is no schedule
// and the other fields mean nothing; figure_too_large is found here only for the opening
// balance, the payment and the rate, and by the rows for the rest.
struct schedule_plan {
    no_schedule reason;
    std::int32_t periods;
    std::int64_t opening;
    std::int64_t payment;
    std::int32_t rate_significand;
    int rate_exponent;
};

schedule_plan plan_schedule(float p, const payment& pay);

// The interest of a period: `balance` (thousandths, below the limit in magnitude) times
// (rate_significand x 2^rate_exponent - 1), rounded to thousandths, ties to even, into
// `interest`; false when its magnitude reaches schedule_figure_limit.
bool period_interest(std::int64_t balance, std::int32_t rate_significand, int rate_exponent,
                     std::int64_t& interest);

// The rows of a plan that has a schedule, in order. Each period's interest is the balance
// before it times the rate; its principal is the payment less the interest and the balance
// after it the balance before less the principal, except in the last period, which pays the
// whole balance (principal = the balance before, payment = principal + interest), so that the
// last balance is 0.
class schedule_rows {
  public:
    explicit schedule_rows(const schedule_plan& plan) : plan_(plan), balance_(plan.opening) {}

    // The next row into `row`; false after the last one, or when a figure of this row reaches
    // the limit (then reached_limit is true and no row is given).
    bool next(schedule_row& row);
    bool reached_limit() const { return reached_limit_; }

  private:
    schedule_plan plan_;
    std::int64_t balance_;
    std::int32_t period_ = 0;
    bool reached_limit_ = false;
};

// The least and the greatest of a column's figures.
struct figure_range {
    std::int64_t least;
    std::int64_t greatest;
};

// A whole schedule looked over before it is written: the reason there is none (the plan's, or
// figure_too_large when a figure of a row or a total reaches the limit), the totals of the
// payments, the interest and the principal, and each column's range, the totals row included.
struct schedule_summary {
    no_schedule reason;
    std::int64_t total_payment;
    std::int64_t total_interest;
    std::int64_t total_principal;
    figure_range payment;
    figure_range interest;
    figure_range principal;
    figure_range balance;
};

schedule_summary summarize_schedule(const schedule_plan& plan);

}  // namespace loan
