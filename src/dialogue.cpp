#include "dialogue.h"

#include "fixed3.h"
#include "repayment.h"

namespace loan {
namespace {

// Writes the prompt, then reads one number into `value` with the C library's "%f" input: white
// space is skipped, the character that stops the number stays unread for the next read, and
// nothing is stored when no number can be read, so the value keeps what it had.
void read_amount(std::FILE* in, std::FILE* out, const char* prompt, float& value) {
    std::fputs(prompt, out);
    // The outcome (stored, failed, end of input) is deliberately not examined: a failed read
    // leaves the value as it was, and the dialogue goes on with it.
    [[maybe_unused]] const int stored = std::fscanf(in, "%f", &value);
}

void write_amount_line(std::FILE* out, const char* text, float value) {
    std::fprintf(out, "%s%s \n", text, format_fixed3(value).c_str());
}

}  // namespace

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* errors, const key_source& read_key) {
    terms loan{10000.0F, 8.0F, 10.0F, 12.0F};
    int cnti = 'y';

    const math_error_sink report = [errors](const char* function, const char* kind) {
        std::fprintf(errors, "%s: %s error\n", function, kind);
    };

    std::fputs("Program to calculate bank loan compound interest\n", out);
    std::fputs("*****By Tarbrook*****\n", out);

    while (cnti == 'y' || cnti == 'Y') {
        read_amount(in, out, "\nInput amount of bank loan to borrow: ", loan.p);
        read_amount(in, out, "Input interest rate in percent: ", loan.ir);
        read_amount(in, out, "Input number of years to settle: ", loan.y);
        read_amount(in, out, "Input number of payment (usually 12) each year: ", loan.m);

        const payment pay = compute_payment(loan, report);
        if (has_no_payments(pay)) {
            std::fputs(
                "No payment can be computed: the number of payments (years x payments each "
                "year) is zero\n",
                out);
        } else {
            write_amount_line(out, "Amount for each payment is ", pay.x);
            const totals sums = compute_totals(pay.x, pay.n, loan.p);
            write_amount_line(out, "Total amount of interest that you will pay is ", sums.pfi);
            write_amount_line(out, "Total amount that you will finally spend is ", sums.t);
        }

        std::fputs("Continue or not (y/n): ", out);
        cnti = read_key();
    }
    return 0;
}

}  // namespace loan
