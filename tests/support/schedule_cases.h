// The table of loans with their schedules worked out with exact fractions by
// tools/schedule_tables.py (schedule_cases.inc): the terms as typed, the stored loan values, and
// the schedule or the reason there is none.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "arithmetic/schedule.h"

struct schedule_case {
    std::array<const char*, 4> typed;  // amount, rate, years, payments each year
    std::uint32_t n, r, x;             // the stored values' encodings
    loan::no_schedule reason;
    std::int32_t periods;
    std::array<std::int64_t, 3> totals;  // payments, interest, principal
    // Every row up to 400 periods; else the first and the last.
    std::vector<loan::schedule_row> rows;
};

inline const schedule_case schedule_cases[] = {
#include "schedule_cases.inc"
};
