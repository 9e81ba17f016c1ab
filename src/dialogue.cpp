#include "dialogue.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "failure_report.h"
#include "float_input.h"
#include "report/loan_report.h"
#include "report/report_lines.h"

namespace loan {
namespace {

constexpr std::string_view continue_question = "Continue or not (y/n): ";
static_assert(continue_question.size() <= report_text_tail,
              "the question follows the report lines in their text");

// The numbers read and the prompts written, with the rule of when output must show.
class conversation {
  public:
    conversation(byte_source& in, byte_sink& out, input_from source, column_hint* typing)
        : in_(in), out_(out), source_(source), typing_(typing) {}

    // Before a read that may wait for a person: everything written so far shows, and output
    // that goes nowhere ends the dialogue before the person types blind. False then.
    bool ready_to_wait() {
        if (source_ == input_from::terminal) {
            out_.flush();
            return !out_.failed();
        }
        return true;
    }

    // Writes on standard output, following the column it reaches when the typing is told it:
    // the characters since the last line end written, or since the last read.
    void write(std::string_view text) {
        out_.write(text);
        if (typing_ == nullptr) {
            return;
        }
        const std::size_t line_end = text.rfind('\n');
        column_ =
            line_end == std::string_view::npos ? column_ + text.size() : text.size() - line_end - 1;
        line_end_written_ = line_end_written_ || line_end != std::string_view::npos;
    }

    // Writes the prompt and reads one number into `value` by the "%f" rules: white space is
    // skipped, the character that stops the number stays unread for the next read, and nothing
    // is stored when no number can be read, so the value keeps what it had. The outcome is
    // deliberately not examined: the dialogue goes on with the value as it stands. False when
    // output failed before the wait. After a read error the prompts are still written and the
    // values stay as they stand.
    bool ask(std::string_view prompt, float& value, exact_value& exact) {
        write(prompt);
        if (read_failed()) {
            return true;
        }
        if (!ready_to_wait()) {
            return false;
        }
        if (typing_ != nullptr) {
            // Every text written is ASCII: a byte a column.
            typing_->typed_at_column(column_, line_end_written_);
            column_ = 0;
            line_end_written_ = false;
        }
        [[maybe_unused]] const bool stored = read_number(in_, value, exact);
        return true;
    }

    bool read_failed() const { return in_.error() != 0; }
    int read_error() const { return in_.error(); }

  private:
    byte_source& in_;
    byte_sink& out_;
    input_from source_;
    column_hint* typing_;
    std::size_t column_ = 0;
    bool line_end_written_ = false;
};

// Writes out what is still buffered and names the read failure, and a write failure too.
int end_with_read_failure(byte_sink& out, byte_sink& errors, int error) {
    out.flush();
    report_read_failure(errors, error);
    if (out.failed()) {
        report_write_failure(errors, out.error());
    }
    return failure_status;
}

}  // namespace

int run_dialogue(byte_source& in, byte_sink& out, byte_sink& errors, const key_source& read_key,
                 input_from source, const report_request& request, column_hint* typing) {
    conversation talk(in, out, source, typing);
    // The four terms as they stand: the start values until a read stores another.
    typed_terms current{{10000.0F, 8.0F, 10.0F, 12.0F},
                        {exact_whole(10000), exact_whole(8), exact_whole(10), exact_whole(12)}};
    // The continue answer: the first byte of the last key read, y before the first cycle.
    int cnti = 'y';

    talk.write("Program to calculate bank loan compound interest\n");
    talk.write("*****By Tarbrook*****\n");

    while (cnti == 'y' || cnti == 'Y') {
        terms& stored = current.stored;
        exact_terms& exact = current.exact;
        if (!talk.ask("\nInput amount of bank loan to borrow: ", stored.p, exact.p) ||
            !talk.ask("Input interest rate in percent: ", stored.ir, exact.ir) ||
            !talk.ask("Input number of years to settle: ", stored.y, exact.y) ||
            !talk.ask("Input number of payment (usually 12) each year: ", stored.m, exact.m)) {
            return report_write_failure(errors, out.error());
        }

        report_text text;
        const payment pay = text.add_report(stored, errors);
        if (follows_report_lines(request)) {
            // What follows ends with a line end: the column the prompt starts at stays 0.
            talk.write(text.view());
            write_after_report_lines(current, pay, request, out, errors);
            text.clear();
        }
        text.add(continue_question);
        talk.write(text.view());
        if (talk.read_failed()) {
            return end_with_read_failure(out, errors, talk.read_error());
        }
        // Output that goes nowhere ends the dialogue instead of cycling on unseen. A buffered
        // sink shows its failure when a write fills the buffer, or at the final flush.
        if (!talk.ready_to_wait() || out.failed()) {
            return report_write_failure(errors, out.error());
        }
        const key_read key = read_key();
        if (key.error != 0) {
            return end_with_read_failure(out, errors, key.error);
        }
        cnti = key.code;
    }
    return finish_output(out, errors);
}

}  // namespace loan
