// The table of loans with their schedules worked out with exact fractions by
// tools/schedule_tables.py (schedule_cases.inc): the terms as typed, the stored loan values, and
// the schedule or the reason there is none.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "arithmetic/schedule.h"
#include "support/typed_terms_of.h"

// The period that does not bring the balance nearer 0: its number, payment and interest.
struct stalled_case {
    std::int32_t period;
    std::int64_t payment;
    std::int64_t interest;
};

struct schedule_case {
    std::array<const char*, 4> typed;  // amount, rate, years, payments each year
    std::uint32_t n, r, x;             // the stored values' encodings
    loan::no_schedule reason;
    std::int32_t periods;                // the rows the schedule has
    std::array<std::int64_t, 3> totals;  // payments, interest, principal
    // Every row up to 400 periods; else the first and the last.
    std::vector<loan::schedule_row> rows;
    stalled_case stall;
};

// The plan of a case's terms as typed, with its stored payment.
inline loan::schedule_plan plan_of(const schedule_case& c) {
    return loan::plan_schedule(typed_terms_of(c.typed).exact, std::bit_cast<float>(c.x));
}

inline const schedule_case schedule_cases[] = {
#include "schedule_cases.inc"
};
