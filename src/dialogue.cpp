#include "dialogue.h"

#include <cerrno>
#include <cstring>

#include "fixed3.h"
#include "repayment.h"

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
    void write(const char* text) { note(std::fputs(text, stream)); }
    // Through fputs, as every write here: some C libraries' fprintf does not say when the
    // write under it failed.
    void write_amount_line(const char* text, float value) {
        write((text + format_fixed3(value) + " \n").c_str());
    }
    void flush() { note(std::fflush(stream) == 0 ? 0 : -1); }
    bool failed() const { return error != 0 || std::ferror(stream) != 0; }
};

constexpr int failure_status = 1;

int report_write_failure(std::FILE* errors, const output& out) {
    std::fprintf(errors, "loan: cannot write output: %s\n",
                 std::strerror(out.error != 0 ? out.error : EIO));
    return failure_status;
}

// Writes the prompt, then reads one number into `value` with the C library's "%f" input: white
// space is skipped, the character that stops the number stays unread for the next read, and
// nothing is stored when no number can be read, so the value keeps what it had.
void read_amount(std::FILE* in, output& out, const char* prompt, float& value) {
    out.write(prompt);
    // The outcome (stored, failed, end of input) is deliberately not examined: a failed read
    // leaves the value as it was, and the dialogue goes on with it.
    [[maybe_unused]] const int stored = std::fscanf(in, "%f", &value);
}

}  // namespace

int run_dialogue(std::FILE* in, std::FILE* out_stream, std::FILE* errors,
                 const key_source& read_key) {
    output out{out_stream};
    terms loan{10000.0F, 8.0F, 10.0F, 12.0F};
    int cnti = 'y';

    const math_error_sink report = [errors](const char* function, const char* kind) {
        std::fprintf(errors, "%s: %s error\n", function, kind);
    };

    out.write("Program to calculate bank loan compound interest\n");
    out.write("*****By Tarbrook*****\n");

    while (cnti == 'y' || cnti == 'Y') {
        read_amount(in, out, "\nInput amount of bank loan to borrow: ", loan.p);
        read_amount(in, out, "Input interest rate in percent: ", loan.ir);
        read_amount(in, out, "Input number of years to settle: ", loan.y);
        read_amount(in, out, "Input number of payment (usually 12) each year: ", loan.m);

        const payment pay = compute_payment(loan, report);
        if (has_no_payments(pay)) {
            out.write(
                "No payment can be computed: the number of payments (years x payments each "
                "year) is zero\n");
        } else {
            out.write_amount_line("Amount for each payment is ", pay.x);
            const totals sums = compute_totals(pay.x, pay.n, loan.p);
            out.write_amount_line("Total amount of interest that you will pay is ", sums.pfi);
            out.write_amount_line("Total amount that you will finally spend is ", sums.t);
        }

        out.write("Continue or not (y/n): ");
        // Output that goes nowhere ends the dialogue instead of cycling on unseen. A buffered
        // stream shows its failure when a write fills the buffer, or at the final flush.
        if (out.failed()) {
            return report_write_failure(errors, out);
        }
        cnti = read_key();
    }
    out.flush();
    if (out.failed()) {
        return report_write_failure(errors, out);
    }
    return 0;
}

}  // namespace loan
