// The lines of what extra payments change, after the report, and the lines of the term of a
// payment, in place of it: how many payments there are (in years and payments where PER_YEAR is
// whole), the last payment and the totals, each amount with three decimals.
#pragma once

#include "arithmetic/schedule.h"
#include "streams/byte_sink.h"

namespace loan {

// For `with`, the summary by periods of the plan with the extras, whose PER_YEAR is `per_year`
// (as in schedule_plan), and `without`, the same plan without them: the number of payments with
// the extras, the last payment, the total interest with them and the interest saved against the
// schedule without them (or, where that has none, why). Nothing when `with` has no schedule.
void write_what_if_lines(byte_sink& out, const schedule_summary& with, std::int32_t per_year,
                         const schedule_plan& without);

// For the summary by periods of the plan of the term of a payment: the number of payments, the
// last payment, the total interest and the total paid; or, without a schedule, "No schedule: "
// and the reason.
void write_payment_term_lines(byte_sink& out, const schedule_summary& summary,
                              std::int32_t per_year);

}  // namespace loan
