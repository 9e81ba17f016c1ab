// The lines that name a failed read or write, with the system's reason, and the exit status
// they go with: the same for the dialogue and the command line.
#pragma once

#include "streams/byte_sink.h"

namespace loan {

inline constexpr int failure_status = 1;

// "loan: cannot write output: " and the reason of `error` (an errno value; 0 counts as EIO),
// on `errors`. Returns failure_status.
int report_write_failure(byte_sink& errors, int error);

// "loan: cannot read input: " and the reason, likewise.
int report_read_failure(byte_sink& errors, int error);

}  // namespace loan
