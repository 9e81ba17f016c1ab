// The whole conversation with the user: the titles, then cycles of four prompts, the
// repayment report and a one-key continue question, for as long as the answer is y or Y.
#pragma once

#include <cstdio>
#include <functional>

namespace loan {

// Reads the continue answer: a key code from 0 to 255, or a negative value at the end of
// input or on a read error (which ends the dialogue like any key other than y or Y).
using key_source = std::function<int()>;

// Runs the dialogue: numbers are read from `in`, the dialogue is written to `out`, the power's
// reports to `errors`, and each continue answer comes from `read_key`. Returns the exit status:
// 0, or 1 when a write to `out` failed, which is then named on `errors` with the system's reason.
// Failures are looked for before each key read and after the final flush.
int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* errors, const key_source& read_key);

}  // namespace loan
