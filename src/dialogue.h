// The whole conversation with the user: the titles, then cycles of four prompts, the
// repayment report and a one-key continue question, for as long as the answer is y or Y.
#pragma once

#include <memory>
#include <type_traits>

#include "arithmetic/repayment.h"
#include "keys/key_read.h"
#include "schedule_form.h"
#include "streams/byte_sink.h"
#include "streams/byte_source.h"

namespace loan {

// Reads the continue answer. The end of input ends the dialogue like any key other than y or Y;
// a read error ends it as a failure. A function, or a reference to a callable object such as a
// lambda, which is neither copied nor owned: it must outlive the dialogue (one written in the
// call does). Nothing is allocated.
class key_source {
  public:
    key_source(key_read (*function)())  // NOLINT(google-explicit-constructor)
        : target_{.function = function}, call_(call_function) {}
    template <class Callable>
    requires std::is_invocable_r_v<key_read, Callable&> key_source(
        Callable&& callable)  // NOLINT(google-explicit-constructor)
        : target_{.object = std::addressof(callable)}, call_(call_object<Callable>) {}

    key_read operator()() const { return call_(target_); }

  private:
    union target {
        key_read (*function)();
        const void* object;
    };
    static key_read call_function(target t) { return t.function(); }
    template <class Callable>
    static key_read call_object(target t) {
        using object_type = std::remove_reference_t<Callable>;
        return (*const_cast<object_type*>(static_cast<const object_type*>(t.object)))();
    }

    target target_;
    key_read (*call_)(target);
};

// Whether a person types the input as the dialogue goes: then `out` is flushed before each read
// that may wait, so every prompt shows first, whatever `out` is.
enum class input_from { terminal, script };

// Runs the dialogue: numbers are read from `in`, the dialogue is written to `out`, the power's
// reports and failures to `errors`, and each continue answer comes from `read_key`. Returns the
// exit status: 0, or 1 on a failure, which is then named on `errors` with the system's reason:
// - a write to `out` that failed, looked for before each key read, after each flush before a
//   read from the terminal and after the final flush (a buffered sink meets a failure when a
//   write fills its buffer, or at a flush);
// - a read from `in` or of the key that failed with an error; a failed number read still lets
//   the cycle's report be written, and then ends the dialogue instead of the key read.
// With the schedule as a table, every cycle writes it after the report and before the continue
// question.
int run_dialogue(byte_source& in, byte_sink& out, byte_sink& errors, const key_source& read_key,
                 input_from source = input_from::script, schedule_form form = schedule_form::none);

// One loan without the dialogue: the cycle's report lines for `loan` (or the line in their
// place), then the schedule as a table when that is asked for; or, for CSV, the schedule as CSV
// alone. The power's reports go to `errors`. Returns 0, or 1 when the output failed, which is
// then named on `errors`.
int report_terms(const terms& loan, schedule_form form, byte_sink& out, byte_sink& errors);

}  // namespace loan
