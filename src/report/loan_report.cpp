#include "report/loan_report.h"

#include "arithmetic/schedule.h"
#include "report/schedule_csv.h"
#include "report/schedule_table.h"

namespace loan {

void write_schedule(const typed_terms& loan, const payment& pay, const report_request& request,
                    byte_sink& out, byte_sink& errors) {
    if (request.schedule == schedule_form::none) {
        return;
    }
    const schedule_plan plan = plan_schedule(loan.exact, pay.x);
    if (request.schedule == schedule_form::csv) {
        write_schedule_csv(out, errors, plan);
    } else {
        write_schedule_table(out, plan);
    }
}

void write_loan_report(const typed_terms& loan, const report_request& request, byte_sink& out,
                       byte_sink& errors) {
    if (request.schedule == schedule_form::csv) {
        // The power's reports, if any, still go to `errors`; the lines themselves are not wanted.
        report_text unwritten;
        write_schedule(loan, unwritten.add_report(loan.stored, errors), request, out, errors);
        return;
    }
    report_text text;
    const payment pay = text.add_report(loan.stored, errors);
    out.write(text.view());
    write_schedule(loan, pay, request, out, errors);
}

}  // namespace loan
