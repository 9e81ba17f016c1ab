// The whole conversation with the user: the titles, then cycles of four prompts, the
// repayment report and a one-key continue question, for as long as the answer is y or Y.
#pragma once

#include "common/function_ref.h"
#include "keys/column_hint.h"
#include "keys/key_read.h"
#include "report/report_request.h"
#include "streams/byte_sink.h"
#include "streams/byte_source.h"

namespace loan {

// Reads the continue answer. The end of input ends the dialogue like any key other than y or Y;
// a read error ends it as a failure.
using key_source = function_ref<key_read()>;

// Whether a person types the input as the dialogue goes: then `out` is flushed before each read
// that may wait, so every prompt shows first, whatever `out` is.
enum class input_from { terminal, script };

// Runs the dialogue: numbers are read from `in`, the dialogue is written to `out`, the power's
// reports and failures to `errors`, and each continue answer comes from `read_key`; `typing`,
// when given (a terminal session whose line editing needs it; a script gives none), is told
// before each number read the column that the output has reached (every text written is ASCII:
// a byte a column), counted from the last line end written or the last number read. Returns the
// exit status: 0, or 1 on a failure, which is then named on `errors` with the system's reason:
// - a write to `out` that failed, looked for before each key read, after each flush before a
//   read from the terminal and after the final flush (a buffered sink meets a failure when a
//   write fills its buffer, or at a flush);
// - a read from `in` or of the key that failed with an error; a failed number read still lets
//   the cycle's report be written, and then ends the dialogue instead of the key read.
// With the schedule as a table in `request`, every cycle writes it after the report and before
// the continue question, from the terms as typed (a term a read leaves unchanged keeps its
// exact value, the start value or the last one read).
int run_dialogue(byte_source& in, byte_sink& out, byte_sink& errors, const key_source& read_key,
                 input_from source = input_from::script, const report_request& request = {},
                 column_hint* typing = nullptr);

}  // namespace loan
