#include "report/schedule_csv.h"

#include "arithmetic/schedule.h"
#include "arithmetic/thousandths.h"
#include "report/schedule_text.h"
#include "streams/fixed_text.h"
#include "streams/line_batch.h"

namespace loan {

// The longest line: the period, four figures after their commas, and the line end.
static_assert(longest_period + 4 * (1 + longest_figure) + 1 <= line_batch::longest_line,
              "the longest line fits the room of a line");

void write_schedule_csv(byte_sink& out, byte_sink& errors, const schedule_plan& plan,
                        schedule_grouping grouping) {
    line_batch lines(out);
    lines.add(first_column(grouping));
    lines.add(",payment,interest,principal,balance\n");
    fixed_text<160> line;
    if (years_not_whole(plan, grouping)) {
        line.add("loan: no schedule by years: ");
        line.add(not_whole_years_text);
        line.add("\n");
        errors.write(line.view());
        return;
    }
    const schedule_summary summary = summarize_schedule(plan, grouping);
    if (summary.reason != no_schedule::none) {
        line.add("loan: no schedule: ");
        line.add(no_schedule_text(summary).view());
        line.add("\n");
        errors.write(line.view());
        return;
    }
    grouped_rows rows(plan, grouping);
    schedule_row row{};
    while (rows.next(row)) {
        char digits[12];
        char* at = lines.line();
        for (const char* c = put_period_before(digits + sizeof digits, row.period);
             c != digits + sizeof digits; ++c) {
            *at++ = *c;
        }
        for (const std::int64_t figure : {row.payment, row.interest, row.principal, row.balance}) {
            *at++ = ',';
            at = put_thousandths(at, figure);
        }
        *at++ = '\n';
        lines.end(at);
    }
}

}  // namespace loan
