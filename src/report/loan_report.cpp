#include "report/loan_report.h"

#include "arithmetic/schedule.h"
#include "report/schedule_csv.h"
#include "report/schedule_table.h"
#include "report/what_if_lines.h"

namespace loan {
namespace {

void write_plan(const schedule_plan& plan, const report_request& request, byte_sink& out,
                byte_sink& errors) {
    if (request.schedule == schedule_form::csv) {
        write_schedule_csv(out, errors, plan, request.grouping);
    } else if (request.schedule == schedule_form::table) {
        write_schedule_table(out, plan, request.grouping);
    }
}

}  // namespace

void write_after_report_lines(const typed_terms& loan, const payment& pay,
                              const report_request& request, byte_sink& out, byte_sink& errors) {
    if (!follows_report_lines(request) && request.schedule != schedule_form::csv) {
        return;
    }
    const schedule_plan plan = plan_schedule(loan.exact, pay.x, request.extras());
    if (request.has_extras() && request.schedule != schedule_form::csv) {
        const schedule_plan without = plan_schedule(loan.exact, pay.x);
        write_what_if_lines(out, plan, without);
        if (request.schedule == schedule_form::none && plan.reason != no_schedule::none) {
            // Without a table to say it, the reason there is no schedule with the extras.
            write_schedule_table(out, plan);
        }
    }
    write_plan(plan, request, out, errors);
}

void write_loan_report(const typed_terms& loan, const report_request& request, byte_sink& out,
                       byte_sink& errors) {
    if (request.by_payment) {
        const schedule_plan plan =
            plan_payment_schedule(loan.exact, request.payment, request.extras());
        if (request.schedule != schedule_form::csv && !write_payment_term_lines(out, plan)) {
            return;  // its line said why there is no schedule
        }
        write_plan(plan, request, out, errors);
        return;
    }
    report_text text;
    const payment pay = text.add_report(loan.stored, errors);
    if (request.schedule != schedule_form::csv) {
        // The power's reports, if any, still go to `errors` for CSV; its lines are not wanted.
        out.write(text.view());
    }
    write_after_report_lines(loan, pay, request, out, errors);
}

}  // namespace loan
