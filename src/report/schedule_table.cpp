#include "report/schedule_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arithmetic/schedule.h"
#include "arithmetic/thousandths.h"
#include "report/schedule_text.h"
#include "streams/line_batch.h"

namespace loan {
namespace {

constexpr std::string_view separator = "  ";

std::size_t width_of(std::string_view header, const figure_range& range) {
    std::size_t width = header.size();
    for (const std::int64_t value : {range.least, range.greatest}) {
        const std::size_t length = thousandths_length(value);
        width = length > width ? length : width;
    }
    return width;
}

char* put_blanks(char* at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        *at++ = ' ';
    }
    return at;
}

char* put_right(char* at, std::string_view text, std::size_t width) {
    at = put_blanks(at, width - text.size());
    for (const char c : text) {
        *at++ = c;
    }
    return at;
}

// The longest row: the period, then four columns, each the separator and the widest of its
// header and the longest figure; and its line end.
constexpr std::size_t period_width = 6;  // "period", as wide as the largest number of periods
static_assert(longest_period <= period_width);
static_assert(period_width + 4 * (separator.size() + longest_figure) + 1 <=
                  line_batch::longest_line,
              "the longest row fits the room of a line");

// The columns' widths, the period's first.
struct table_widths {
    std::size_t period;
    std::size_t figures[4];
};

constexpr std::string_view headers[] = {"payment", "interest", "principal", "balance"};

// A figure in the next column: the separator, then the figure right-aligned.
char* put_figure(char* at, std::int64_t value, std::size_t width) {
    char* const end = at + separator.size() + width;
    put_blanks(at, static_cast<std::size_t>(put_thousandths_before(end, value) - at));
    return end;
}

}  // namespace

void write_schedule_table(byte_sink& out, const schedule_plan& plan, schedule_grouping grouping) {
    if (years_not_whole(plan, grouping)) {
        line_batch lines(out);
        lines.add("No schedule by years: ");
        lines.add(not_whole_years_text);
        lines.add("\n");
        return;
    }
    write_schedule_table(out, plan, summarize_schedule(plan, grouping), grouping);
}

void write_schedule_table(byte_sink& out, const schedule_plan& plan,
                          const schedule_summary& summary, schedule_grouping grouping) {
    line_batch lines(out);
    if (summary.reason != no_schedule::none) {
        lines.add("No schedule: ");
        lines.add(no_schedule_text(summary).view());
        lines.add("\n");
        return;
    }
    const table_widths widths{
        period_width,
        {width_of(headers[0], summary.payment), width_of(headers[1], summary.interest),
         width_of(headers[2], summary.principal), width_of(headers[3], summary.balance)}};
    char* at = put_right(lines.line(), first_column(grouping), widths.period);
    for (std::size_t column = 0; column < 4; ++column) {
        at = put_right(put_right(at, separator, separator.size()), headers[column],
                       widths.figures[column]);
    }
    *at++ = '\n';
    lines.end(at);

    grouped_rows rows(plan, grouping);
    schedule_row row{};
    while (rows.next(row)) {
        char* const start = lines.line();
        at = start + widths.period;
        put_blanks(start, static_cast<std::size_t>(put_period_before(at, row.period) - start));
        at = put_figure(at, row.payment, widths.figures[0]);
        at = put_figure(at, row.interest, widths.figures[1]);
        at = put_figure(at, row.principal, widths.figures[2]);
        at = put_figure(at, row.balance, widths.figures[3]);
        *at++ = '\n';
        lines.end(at);
    }
    at = put_right(lines.line(), "total", widths.period);
    at = put_figure(at, summary.total_payment, widths.figures[0]);
    at = put_figure(at, summary.total_interest, widths.figures[1]);
    at = put_figure(at, summary.total_principal, widths.figures[2]);
    *at++ = '\n';
    lines.end(at);
}

}  // namespace loan
