// How a loan is reported, asked for once on the command line and carried whole to each report:
// the three report lines alone, or with the schedule after them as a table, or the schedule
// alone as CSV.
#pragma once

namespace loan {

enum class schedule_form { none, table, csv };

struct report_request {
    schedule_form schedule = schedule_form::none;
};

}  // namespace loan
