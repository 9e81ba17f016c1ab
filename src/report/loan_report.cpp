#include "report/loan_report.h"

#include "arithmetic/schedule.h"
#include "report/schedule_csv.h"
#include "report/schedule_table.h"
#include "report/what_if_lines.h"

namespace loan {
namespace {

// The schedule of `plan` as `request` asks, with its summary by periods when that is known.
void write_plan(const schedule_plan& plan, const schedule_summary* by_periods,
                const report_request& request, byte_sink& out, byte_sink& errors) {
    if (request.schedule == schedule_form::csv) {
        write_schedule_csv(out, errors, plan, request.grouping);
    } else if (request.schedule == schedule_form::table) {
        if (by_periods != nullptr && request.grouping == schedule_grouping::periods) {
            write_schedule_table(out, plan, *by_periods, request.grouping);
        } else {
            write_schedule_table(out, plan, request.grouping);
        }
    }
}

}  // namespace

void write_after_report_lines(const typed_terms& loan, const payment& pay,
                              const report_request& request, byte_sink& out, byte_sink& errors) {
    if (!follows_report_lines(request) && request.schedule != schedule_form::csv) {
        return;
    }
    const schedule_plan plan = plan_schedule(loan.exact, pay.x, request.extras());
    if (!request.has_extras() || request.schedule == schedule_form::csv) {
        write_plan(plan, nullptr, request, out, errors);
        return;
    }
    const schedule_summary with = summarize_schedule(plan);
    write_what_if_lines(out, with, plan.per_year, plan_schedule(loan.exact, pay.x));
    if (request.schedule == schedule_form::none && with.reason != no_schedule::none) {
        // Without a table to say it, the reason there is no schedule with the extras.
        write_schedule_table(out, plan, with, schedule_grouping::periods);
    }
    write_plan(plan, &with, request, out, errors);
}

void write_loan_report(const typed_terms& loan, const report_request& request, byte_sink& out,
                       byte_sink& errors) {
    if (request.by_payment) {
        const schedule_plan plan =
            plan_payment_schedule(loan.exact, request.payment, request.extras());
        if (request.schedule == schedule_form::csv) {
            write_plan(plan, nullptr, request, out, errors);
            return;
        }
        const schedule_summary summary = summarize_schedule(plan);
        write_payment_term_lines(out, summary, plan.per_year);
        if (summary.reason == no_schedule::none) {
            write_plan(plan, &summary, request, out, errors);
        }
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
