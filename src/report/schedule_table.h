// The schedule as a table for the screen: a header line, a row for each period (its number,
// payment, interest, principal and the balance after it) and a totals row, or the one line that
// says why there is none.
#pragma once

#include "arithmetic/schedule.h"
#include "streams/byte_sink.h"

namespace loan {

// Writes the table of `plan` on `out`, a row a period or a year. The columns are right-aligned,
// each as wide as its header or its widest figure and two blanks apart, so that the table fits 80
// columns whenever every figure, totals included, is below 10^9; figures have three decimals and no
// grouping. Without a schedule: "No schedule: " and the reason, on one line; by years where
// PER_YEAR is not whole, "No schedule by years: " and that reason.
void write_schedule_table(byte_sink& out, const schedule_plan& plan,
                          schedule_grouping grouping = schedule_grouping::periods);

// The same with the plan's summary in that grouping, looked over already.
void write_schedule_table(byte_sink& out, const schedule_plan& plan,
                          const schedule_summary& summary, schedule_grouping grouping);

}  // namespace loan
