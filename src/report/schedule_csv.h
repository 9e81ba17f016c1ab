// The schedule as CSV: the header "period,payment,interest,principal,balance" (or
// "year,..." by years), then one line for each period or year, with nothing else.
#pragma once

#include "arithmetic/schedule.h"
#include "streams/byte_sink.h"

namespace loan {

// Writes the CSV of `plan` on `out`: figures with three decimals, a leading '-' for negatives,
// no blanks, no grouping, no totals. Without a schedule, the header alone, and "loan: no
// schedule: " with the reason on `errors` ("loan: no schedule by years: " where PER_YEAR is not
// whole).
void write_schedule_csv(byte_sink& out, byte_sink& errors, const schedule_plan& plan,
                        schedule_grouping grouping = schedule_grouping::periods);

}  // namespace loan
