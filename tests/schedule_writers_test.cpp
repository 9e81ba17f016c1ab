// The schedule's table and CSV, held against the same schedules (schedule_cases.inc) laid out
// here by a writer of the tests' own, with printf's field widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "arithmetic/repayment.h"
#include "arithmetic/schedule.h"
#include "report/schedule_csv.h"
#include "report/schedule_table.h"
#include "support/memory_streams.h"
#include "support/schedule_cases.h"
#include "term_argument.h"

namespace {

using loan::no_schedule;

std::string figure(std::int64_t thousandths) {
    const std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                                    : static_cast<std::uint64_t>(thousandths);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%03llu", thousandths < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 1000),
                  static_cast<unsigned long long>(magnitude % 1000));
    return text;
}

std::string name_of(const schedule_case& c) {
    return std::string(c.typed[0]) + " " + c.typed[1] + " " + c.typed[2] + " " + c.typed[3];
}

// The reasons, as the manual gives them.
std::string reason_text(const schedule_case& c) {
    switch (c.reason) {
        case no_schedule::term_not_held:
            return "a term has more digits or a wider exponent than the schedule holds exactly";
        case no_schedule::rate_below_minus_one:
            return "the rate of a period is below -100 %";
        case no_schedule::not_paying_off:
            return "period " + std::to_string(c.stall.period) + "'s payment of " +
                   figure(c.stall.payment) + " does not reduce the balance: its interest is " +
                   figure(c.stall.interest);
        case no_schedule::no_periods:
            return "the number of payments is not above zero";
        case no_schedule::payment_not_finite:
            return "the payment is not a finite number";
        case no_schedule::too_many_periods:
            return "there would be more than 100000 payments";
        case no_schedule::figure_too_large:
            return "a figure would reach 10^15 in magnitude";
        default:
            return "";
    }
}

// The table: columns right-aligned, two blanks apart, each as wide as its header or its widest
// figure (the totals' included); "period" is six wide.
std::string table_of(const schedule_case& c) {
    if (c.reason != no_schedule::none) {
        return "No schedule: " + reason_text(c) + "\n";
    }
    const char* const headers[] = {"payment", "interest", "principal", "balance"};
    int widths[4];
    for (int column = 0; column < 4; ++column) {
        widths[column] = static_cast<int>(std::string(headers[column]).size());
    }
    const auto widen = [&](int column, std::int64_t value) {
        const int size = static_cast<int>(figure(value).size());
        widths[column] = size > widths[column] ? size : widths[column];
    };
    for (const loan::schedule_row& row : c.rows) {
        widen(0, row.payment);
        widen(1, row.interest);
        widen(2, row.principal);
        widen(3, row.balance);
    }
    for (int column = 0; column < 3; ++column) {
        widen(column, c.totals[static_cast<std::size_t>(column)]);
    }
    char line[256];
    std::snprintf(line, sizeof line, "%6s  %*s  %*s  %*s  %*s\n", "period", widths[0], headers[0],
                  widths[1], headers[1], widths[2], headers[2], widths[3], headers[3]);
    std::string table = line;
    for (const loan::schedule_row& row : c.rows) {
        std::snprintf(line, sizeof line, "%6d  %*s  %*s  %*s  %*s\n", static_cast<int>(row.period),
                      widths[0], figure(row.payment).c_str(), widths[1],
                      figure(row.interest).c_str(), widths[2], figure(row.principal).c_str(),
                      widths[3], figure(row.balance).c_str());
        table += line;
    }
    std::snprintf(line, sizeof line, "%6s  %*s  %*s  %*s\n", "total", widths[0],
                  figure(c.totals[0]).c_str(), widths[1], figure(c.totals[1]).c_str(), widths[2],
                  figure(c.totals[2]).c_str());
    return table + line;
}

std::string csv_of(const schedule_case& c) {
    std::string csv = "period,payment,interest,principal,balance\n";
    for (const loan::schedule_row& row : c.rows) {
        csv += std::to_string(row.period) + "," + figure(row.payment) + "," + figure(row.interest) +
               "," + figure(row.principal) + "," + figure(row.balance) + "\n";
    }
    return csv;
}

// Cases whose rows are all in the table (the long ones keep only their first and last rows).
bool whole(const schedule_case& c) {
    return c.rows.size() == static_cast<std::size_t>(c.periods);
}

TEST(schedule_table, is_the_schedule_laid_out_in_columns) {
    for (const schedule_case& c : schedule_cases) {
        if (!whole(c)) {
            continue;
        }
        memory_sink out(0);  // unbuffered: the table makes few writes even so
        loan::write_schedule_table(out, plan_of(c));
        EXPECT_EQ(out.written(), table_of(c)) << name_of(c);
        EXPECT_LE(out.writes(), 1 + c.rows.size() * 80 / 8192) << name_of(c);
    }
}

TEST(schedule_csv, is_the_header_and_a_line_for_each_period) {
    for (const schedule_case& c : schedule_cases) {
        if (!whole(c)) {
            continue;
        }
        memory_sink out(0);
        memory_sink errors(0);
        loan::write_schedule_csv(out, errors, plan_of(c));
        EXPECT_EQ(out.written(), csv_of(c)) << name_of(c);
        EXPECT_EQ(errors.written(), c.reason == no_schedule::none
                                        ? ""
                                        : "loan: no schedule: " + reason_text(c) + "\n")
            << name_of(c);
    }
}

// The longest schedules: 100000 rows, and the last one as the table has it.
TEST(schedule_table, of_the_most_periods_ends_with_the_last_row_and_the_totals) {
    for (const schedule_case& c : schedule_cases) {
        if (whole(c) || c.periods != loan::schedule_max_periods) {
            continue;
        }
        memory_sink out(0);
        loan::write_schedule_table(out, plan_of(c));
        const std::string table = table_of(
            {c.typed, c.n, c.r, c.x, c.reason, c.periods, c.totals, {c.rows.back()}, c.stall});
        const std::string last_lines = table.substr(table.find('\n') + 1);
        ASSERT_GE(out.written().size(), last_lines.size());
        EXPECT_EQ(out.written().substr(out.written().size() - last_lines.size()), last_lines);
        EXPECT_EQ(std::count(out.written().begin(), out.written().end(), '\n'), 100002);
    }
}

// Every figure below 10^9, the negative ones the widest: the table still fits 80 columns.
TEST(schedule_table, fits_80_columns_while_every_figure_is_below_10_to_the_9) {
    // At a zero rate each of two periods pays half of the amount.
    const loan::typed_terms loan = typed_terms_of({"-999999936", "0", "2", "1"});
    memory_sink out(0);
    loan::write_schedule_table(out, loan::plan_schedule(loan.exact, -499999968.0F));
    const std::string& table = out.written();
    EXPECT_EQ(table,
              "period         payment  interest       principal         balance\n"
              "     1  -499999968.000     0.000  -499999968.000  -499999968.000\n"
              "     2  -499999968.000     0.000  -499999968.000           0.000\n"
              " total  -999999936.000     0.000  -999999936.000\n");
    std::size_t start = 0;
    for (std::size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 80U);
    }
}

}  // namespace

namespace {

// A plan that is accepted, the opening balance and the payment below 10^15, whose first row
// reaches it: 6 x 10^14 at 100 % in two yearly payments pays 8 x 10^14 (6 x 10^14 x 4 / 3) a
// year, but owes 1.2 x 10^15 after its first year. The table says so, and is no empty table.
TEST(schedule_table, a_row_that_reaches_the_limit_leaves_no_schedule) {
    const loan::typed_terms loan = typed_terms_of({"600000000000000", "100", "2", "1"});
    const loan::payment pay = loan::compute_payment(loan.stored, [](const char*, const char*) {});
    const loan::schedule_plan plan = loan::plan_schedule(loan.exact, pay.x);
    ASSERT_EQ(plan.reason, no_schedule::none);
    memory_sink out(0);
    loan::write_schedule_table(out, plan);
    EXPECT_EQ(out.written(), "No schedule: a figure would reach 10^15 in magnitude\n");
}

}  // namespace
