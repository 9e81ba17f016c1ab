#include "report/what_if_lines.h"

#include <string_view>

#include "arithmetic/thousandths.h"
#include "report/schedule_text.h"
#include "streams/fixed_text.h"

namespace loan {
namespace {

using line_text = fixed_text<192>;

void add_amount(line_text& line, std::int64_t thousandths) {
    char chars[thousandths_text_size];
    line.add({chars, static_cast<std::size_t>(put_thousandths(chars, thousandths) - chars)});
}

void add_count(line_text& line, std::int32_t count) {
    char digits[12];
    char* const end = digits + sizeof digits;
    const char* const begin = put_period_before(end, count);
    line.add({begin, static_cast<std::size_t>(end - begin)});
}

// "97 (8 years and 1 payment)": the number, then, where PER_YEAR is whole, the years and the
// payments left over.
void add_payments(line_text& line, std::int32_t payments, std::int32_t per_year) {
    add_count(line, payments);
    if (per_year == 0) {
        return;
    }
    const std::int32_t years = payments / per_year;
    const std::int32_t rest = payments % per_year;
    line.add(" (");
    if (years != 0) {
        add_count(line, years);
        line.add(years == 1 ? " year" : " years");
    }
    if (years != 0 && rest != 0) {
        line.add(" and ");
    }
    if (rest != 0) {
        add_count(line, rest);
        line.add(rest == 1 ? " payment" : " payments");
    }
    line.add(")");
}

void write_line(byte_sink& out, line_text& line) {
    line.add("\n");
    out.write(line.view());
}

void write_amount_line(byte_sink& out, std::string_view text, std::int64_t thousandths) {
    line_text line;
    line.add(text);
    add_amount(line, thousandths);
    write_line(out, line);
}

void write_payments_line(byte_sink& out, std::string_view text, const schedule_summary& summary,
                         std::int32_t per_year) {
    line_text line;
    line.add(text);
    add_payments(line, summary.rows, per_year);
    write_line(out, line);
}

void write_no_schedule_line(byte_sink& out, std::string_view text,
                            const schedule_summary& summary) {
    line_text line;
    line.add(text);
    line.add(no_schedule_text(summary).view());
    write_line(out, line);
}

}  // namespace

void write_what_if_lines(byte_sink& out, const schedule_summary& summary, std::int32_t per_year,
                         const schedule_plan& without) {
    if (summary.reason != no_schedule::none) {
        return;
    }
    write_payments_line(out, "Number of payments with the extras is ", summary, per_year);
    write_amount_line(out, "Last payment is ", summary.last.payment);
    write_amount_line(out, "Total amount of interest with the extras is ", summary.total_interest);
    const schedule_summary plain = summarize_schedule(without);
    if (plain.reason != no_schedule::none) {
        write_no_schedule_line(out, "Without the extras there is no schedule: ", plain);
    } else {
        write_amount_line(out, "Interest saved by the extras is ",
                          plain.total_interest - summary.total_interest);
    }
}

void write_payment_term_lines(byte_sink& out, const schedule_summary& summary,
                              std::int32_t per_year) {
    if (summary.reason != no_schedule::none) {
        write_no_schedule_line(out, "No schedule: ", summary);
        return;
    }
    write_payments_line(out, "Number of payments is ", summary, per_year);
    write_amount_line(out, "Last payment is ", summary.last.payment);
    write_amount_line(out, "Total amount of interest is ", summary.total_interest);
    write_amount_line(out, "Total amount paid is ", summary.total_payment);
}

}  // namespace loan
