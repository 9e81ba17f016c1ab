// One loan reported as a request asks: the report lines, what the extra payments change and
// the schedule after them, or the schedule alone as CSV; or the lines of the term of a payment.
// The plans are made here from the terms as typed; the writers lay them out.
#pragma once

#include "arithmetic/repayment.h"
#include "report/report_lines.h"
#include "report/report_request.h"
#include "report/typed_terms.h"
#include "streams/byte_sink.h"

namespace loan {

// Whether anything follows the report lines of a loan for `request`.
constexpr bool follows_report_lines(const report_request& request) {
    return request.schedule == schedule_form::table || request.has_extras();
}

// What `request` asks to follow the report lines of `loan`, whose payment is `pay`: the lines
// of what the extras change, then the schedule (as a table; for CSV, the CSV), on `out`, a
// CSV's reason on `errors`.
void write_after_report_lines(const typed_terms& loan, const payment& pay,
                              const report_request& request, byte_sink& out, byte_sink& errors);

// One loan given as terms: the report lines and what follows them, or for CSV the schedule
// alone; for the term of a payment, its lines and then the schedule asked for, or its CSV. The
// power's reports go to `errors`. Nothing is flushed.
void write_loan_report(const typed_terms& loan, const report_request& request, byte_sink& out,
                       byte_sink& errors);

}  // namespace loan
