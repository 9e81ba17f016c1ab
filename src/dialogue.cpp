#include "dialogue.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "arithmetic/fixed3.h"
#include "arithmetic/repayment.h"
#include "float_input.h"

namespace loan {
namespace {

// Standard output, with the first write error it met (an errno value, or 0).
struct output {
    std::FILE* stream;
    int error = 0;

    void note(int result) {
        if (result < 0 && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    // Through fwrite, as every write here: some C libraries' fprintf does not say when the
    // write under it failed.
    void write(std::string_view text) {
        note(std::fwrite(text.data(), 1, text.size(), stream) == text.size() ? 0 : -1);
    }
    void flush() { note(std::fflush(stream) == 0 ? 0 : -1); }
    bool failed() const { return error != 0 || std::ferror(stream) != 0; }
};

// The cycle's report and the continue question, put together to be written at once: at most
// three lines of under 100 characters each and the question.
struct report_text {
    char chars[512];
    std::size_t size = 0;

    template <std::size_t length>
    void add(const char (&text)[length]) {
        std::memcpy(chars + size, text, length - 1);
        size += length - 1;
    }
    // `text`, the amount, a blank and the line end.
    template <std::size_t length>
    void add_amount_line(const char (&text)[length], float value) {
        add(text);
        const fixed3_text amount = format_fixed3(value);
        std::memcpy(chars + size, amount.chars, sizeof amount.chars);  // all: no length to pass
        size += amount.size;
        add(" \n");
    }
    std::string_view view() const { return {chars, size}; }
};

// Standard input, with the first read error it met (an errno value, or 0). The end of the
// input is not an error.
struct input {
    std::FILE* stream;
    int error = 0;

    void note_read() {
        if (error == 0 && std::ferror(stream) != 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    bool failed() const { return error != 0; }
};

constexpr int failure_status = 1;

int report_write_failure(std::FILE* errors, const output& out) {
    std::fprintf(errors, "loan: cannot write output: %s\n",
                 std::strerror(out.error != 0 ? out.error : EIO));
    return failure_status;
}

// Writes out what is still buffered and names the read failure, and a write failure too.
int report_read_failure(std::FILE* errors, output& out, int error) {
    out.flush();
    std::fprintf(errors, "loan: cannot read input: %s\n", std::strerror(error));
    if (out.failed()) {
        report_write_failure(errors, out);
    }
    return failure_status;
}

// Reads one number into `value` by the "%f" rules: white space is skipped, the character that
// stops the number stays unread for the next read, and nothing is stored when no number can be
// read, so the value keeps what it had. The outcome is deliberately not examined: a failed read
// leaves the value as it was, and the dialogue goes on with it. Only an error is noted.
void read_amount(input& in, float& value) {
    errno = 0;
    [[maybe_unused]] const bool stored = read_float(in.stream, value);
    in.note_read();
}

}  // namespace

int run_dialogue(std::FILE* in_stream, std::FILE* out_stream, std::FILE* errors,
                 const key_source& read_key, input_from source) {
    input in{in_stream};
    output out{out_stream};
    // The four terms as they stand: the start values until a read stores another.
    terms current{10000.0F, 8.0F, 10.0F, 12.0F};
    int cnti = 'y';

    const auto report = [errors](const char* function, const char* kind) {
        std::fprintf(errors, "%s: %s error\n", function, kind);
    };
    // Before a read that may wait for a person: everything written so far shows, and output
    // that goes nowhere ends the dialogue before the person types blind.
    const auto ready_to_wait = [&]() {
        if (source == input_from::terminal) {
            out.flush();
        }
        return !(source == input_from::terminal && out.failed());
    };
    // Writes the prompt and reads the number; false when output failed before the wait. After a
    // read error the prompts are still written and the values stay as they stand.
    const auto ask = [&](std::string_view prompt, float& value) {
        out.write(prompt);
        if (in.failed()) {
            return true;
        }
        if (!ready_to_wait()) {
            return false;
        }
        read_amount(in, value);
        return true;
    };

    out.write("Program to calculate bank loan compound interest\n");
    out.write("*****By Tarbrook*****\n");

    while (cnti == 'y' || cnti == 'Y') {
        if (!ask("\nInput amount of bank loan to borrow: ", current.p) ||
            !ask("Input interest rate in percent: ", current.ir) ||
            !ask("Input number of years to settle: ", current.y) ||
            !ask("Input number of payment (usually 12) each year: ", current.m)) {
            return report_write_failure(errors, out);
        }

        const payment pay = compute_payment(current, report);
        report_text text;
        if (has_no_payments(pay)) {
            text.add(
                "No payment can be computed: the number of payments (years x payments each "
                "year) is zero\n");
        } else {
            text.add_amount_line("Amount for each payment is ", pay.x);
            const totals sums = compute_totals(pay.x, pay.n, current.p);
            text.add_amount_line("Total amount of interest that you will pay is ", sums.pfi);
            text.add_amount_line("Total amount that you will finally spend is ", sums.t);
        }
        text.add("Continue or not (y/n): ");
        out.write(text.view());
        if (in.failed()) {
            return report_read_failure(errors, out, in.error);
        }
        // Output that goes nowhere ends the dialogue instead of cycling on unseen. A buffered
        // stream shows its failure when a write fills the buffer, or at the final flush.
        if (!ready_to_wait() || out.failed()) {
            return report_write_failure(errors, out);
        }
        const key_read key = read_key();
        if (key.error != 0) {
            return report_read_failure(errors, out, key.error);
        }
        cnti = key.code;
    }
    out.flush();
    if (out.failed()) {
        return report_write_failure(errors, out);
    }
    return 0;
}

}  // namespace loan
