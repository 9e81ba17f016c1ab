// How a loan's schedule is asked for: not at all, as a table after each report, or as CSV.
#pragma once

namespace loan {

enum class schedule_form { none, table, csv };

}  // namespace loan
