// The lines that name a failed read or write, with the system's reason, and the exit status
// they go with: the same for the dialogue and the command line.
#pragma once

#include "streams/byte_sink.h"

namespace loan {

inline constexpr int failure_status = 1;

// "loan: cannot write output: " and the reason of `error` (an errno value; 0 counts as EIO),
// on `errors`. Returns failure_status.
int report_write_failure(byte_sink& errors, int error);

// Flushes `out`: 0, or when its output failed, that failure named on `errors` and
// failure_status.
int finish_output(byte_sink& out, byte_sink& errors);

// "loan: cannot read input: " and the reason, likewise.
int report_read_failure(byte_sink& errors, int error);

}  // namespace loan
