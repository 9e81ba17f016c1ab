#include "report/report_lines.h"

#include "streams/fixed_text.h"

namespace loan {
namespace {

constexpr std::string_view no_payment_line =
    "No payment can be computed: years x payments each year is zero\n";
constexpr std::string_view payment_text = "Amount for each payment is ";
constexpr std::string_view interest_text = "Total amount of interest that you will pay is ";
constexpr std::string_view total_text = "Total amount that you will finally spend is ";
static_assert(payment_text.size() == 27 && interest_text.size() == 46 && total_text.size() == 44,
              "report_text's room counts each amount line's text");
static_assert(no_payment_line.size() <= 3 * sizeof(fixed3_text::chars),
              "the no-payment line fits where the amount lines do");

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

}  // namespace

void report_text::add_amount_line(std::string_view text, float value) {
    add(text);
    const fixed3_text amount = format_fixed3(value);
    std::copy_n(amount.chars, sizeof amount.chars, chars_ + size_);  // all: no length to pass
    size_ += amount.size;
    add(" \n");
}

payment report_text::add_report(const terms& loan, byte_sink& errors) {
    const payment pay = compute_payment(loan, power_reports{errors});
    if (has_no_payments(pay)) {
        add(no_payment_line);
    } else {
        add_amount_line(payment_text, pay.x);
        const totals sums = compute_totals(pay.x, pay.n, loan.p);
        add_amount_line(interest_text, sums.pfi);
        add_amount_line(total_text, sums.t);
    }
    return pay;
}

}  // namespace loan
