// One loan reported as a request asks: the report lines and the schedule after them, or the
// schedule alone as CSV; the writers lay out the plan made here from the terms as typed.
#pragma once

#include "arithmetic/repayment.h"
#include "report/report_lines.h"
#include "report/report_request.h"
#include "report/typed_terms.h"
#include "streams/byte_sink.h"

namespace loan {

// The schedule `request` asks to follow the report lines of `loan`, whose payment is `pay`
// (nothing for none; the table; the CSV), on `out`, a CSV's reason on `errors`.
void write_schedule(const typed_terms& loan, const payment& pay, const report_request& request,
                    byte_sink& out, byte_sink& errors);

// One loan given as terms: the report lines and the schedule asked for, or for CSV the schedule
// alone; the power's reports go to `errors`. Nothing is flushed.
void write_loan_report(const typed_terms& loan, const report_request& request, byte_sink& out,
                       byte_sink& errors);

}  // namespace loan
