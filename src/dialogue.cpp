#include "dialogue.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "arithmetic/fixed3.h"
#include "arithmetic/repayment.h"
#include "failure_report.h"
#include "float_input.h"
#include "schedule_csv.h"
#include "schedule_table.h"
#include "streams/fixed_text.h"

namespace loan {
namespace {

// The texts of the cycle's report and of the continue question.
constexpr std::string_view no_payment_line =
    "No payment can be computed: years x payments each year is zero\n";
constexpr std::string_view payment_text = "Amount for each payment is ";
constexpr std::string_view interest_text = "Total amount of interest that you will pay is ";
constexpr std::string_view total_text = "Total amount that you will finally spend is ";
constexpr std::string_view continue_question = "Continue or not (y/n): ";

// The room that an amount line takes while it is put together: its text, the amount's whole
// buffer (copied all), a blank and the line end.
constexpr std::size_t amount_line_room(std::string_view text) {
    return text.size() + sizeof(fixed3_text::chars) + 2;
}
constexpr std::size_t amount_lines_room =
    amount_line_room(payment_text) + amount_line_room(interest_text) + amount_line_room(total_text);

// The cycle's report and the continue question, put together to be written at once: the three
// amount lines or the no-payment line, then the question, in a buffer sized for the longest
// pieces, the amount lines.
// Each piece is of a length known where it is added, and copied in place (not through the
// run-time checked memcpy, which would call the C library for every piece); this is the one
// text written in every cycle.
struct report_text {
    char chars[amount_lines_room + continue_question.size()];
    std::size_t size = 0;

    void add(std::string_view text) {
        std::copy_n(text.data(), text.size(), chars + size);
        size += text.size();
    }
    // `text`, the amount, a blank and the line end.
    void add_amount_line(std::string_view text, float value) {
        add(text);
        const fixed3_text amount = format_fixed3(value);
        std::copy_n(amount.chars, sizeof amount.chars, chars + size);  // all: no length to pass
        size += amount.size;
        add(" \n");
    }
    std::string_view view() const { return {chars, size}; }
};
static_assert(no_payment_line.size() + continue_question.size() <= sizeof(report_text::chars),
              "the no-payment line and the question fit where the amount lines do");

// The power's range and domain reports: "pow: OVERFLOW error", each line written at once.
struct power_reports {
    byte_sink& errors;

    void operator()(const char* function, const char* kind) const {
        fixed_text<64> line;
        line.add(function);
        line.add(": ");
        line.add(kind);
        line.add(" error\n");
        errors.write(line.view());
    }
};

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
    bool ask(std::string_view prompt, float& value) {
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
        [[maybe_unused]] const bool stored = read_float(in_, value);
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

// The cycle's report lines for the terms (or the line in their place) into `text`; the payment.
payment add_report(report_text& text, const terms& loan, const power_reports& reports) {
    const payment pay = compute_payment(loan, reports);
    if (has_no_payments(pay)) {
        text.add(no_payment_line);
    } else {
        text.add_amount_line(payment_text, pay.x);
        const totals sums = compute_totals(pay.x, pay.n, loan.p);
        text.add_amount_line(interest_text, sums.pfi);
        text.add_amount_line(total_text, sums.t);
    }
    return pay;
}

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
                 input_from source, schedule_form form, column_hint* typing) {
    conversation talk(in, out, source, typing);
    const power_reports reports{errors};
    // The four terms as they stand: the start values until a read stores another.
    terms current{10000.0F, 8.0F, 10.0F, 12.0F};
    // The continue answer: the first byte of the last key read, y before the first cycle.
    int cnti = 'y';

    talk.write("Program to calculate bank loan compound interest\n");
    talk.write("*****By Tarbrook*****\n");

    while (cnti == 'y' || cnti == 'Y') {
        if (!talk.ask("\nInput amount of bank loan to borrow: ", current.p) ||
            !talk.ask("Input interest rate in percent: ", current.ir) ||
            !talk.ask("Input number of years to settle: ", current.y) ||
            !talk.ask("Input number of payment (usually 12) each year: ", current.m)) {
            return report_write_failure(errors, out.error());
        }

        report_text text;
        const payment pay = add_report(text, current, reports);
        if (form == schedule_form::table) {
            // The table ends with a line end: the column the prompt starts at stays 0.
            talk.write(text.view());
            write_schedule_table(out, current.p, pay);
            text.size = 0;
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
    out.flush();
    if (out.failed()) {
        return report_write_failure(errors, out.error());
    }
    return 0;
}

int report_terms(const terms& loan, schedule_form form, byte_sink& out, byte_sink& errors) {
    const power_reports reports{errors};
    if (form == schedule_form::csv) {
        write_schedule_csv(out, errors, loan.p, compute_payment(loan, reports));
    } else {
        report_text text;
        const payment pay = add_report(text, loan, reports);
        out.write(text.view());
        if (form == schedule_form::table) {
            write_schedule_table(out, loan.p, pay);
        }
    }
    out.flush();
    if (out.failed()) {
        return report_write_failure(errors, out.error());
    }
    return 0;
}

}  // namespace loan
