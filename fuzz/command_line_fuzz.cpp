#include "command_line_fuzz.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/repayment.h"
#include "arithmetic/schedule.h"
#include "command_line.h"
#include "report/schedule_csv.h"
#include "report/schedule_table.h"
#include "support/memory_streams.h"

namespace {

// The pieces an argument is drawn from, by a byte below their count; any other bytes up to a
// NUL are an argument of their own.
constexpr std::string_view pieces[] = {
    "-s",       "--schedule", "--csv",    "-y",   "--yearly", "--extra", "--payment",
    "--extra=", "--payment=", "--",       "-h",   "-V",       "/S",      "/Y",
    "/EXTRA:",  "/PAYMENT:",  "/S/Y",     "/CSV", "10000",    "8",       "10",
    "12",       "365",        "2.5",      "0",    "-10000",   "1e15",    "100",
    "5000@12",  "0.0005",     "1@100000", "150",  "66.667",   "0x1p-4",  "1e-40",
};
constexpr std::size_t piece_count = sizeof pieces / sizeof pieces[0];

std::vector<std::string> arguments_of(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < size && arguments.size() < 24; ++i) {
        const std::uint8_t byte = data[i];
        if (!open && byte < piece_count) {
            arguments.emplace_back(pieces[byte]);
        } else if (byte == 0) {
            arguments.push_back(current);
            current.clear();
            open = false;
        } else {
            current += static_cast<char>(byte);
            open = true;
        }
    }
    if (open) {
        arguments.push_back(current);
    }
    return arguments;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::int64_t magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// The most rows whose table and CSV are compared, line by line (a longer schedule's rows and
// totals are still checked).
constexpr std::int32_t most_rows_laid_out = 2000;

// The rows of a plan, checked: balances on the opening's side of zero, nearer it each period
// (unless extras may come), the last at 0, each row's payment its interest and principal, the
// totals the sums of the rows; and the table's rows the CSV's. Without a schedule, both say so.
void check_rows(const loan::schedule_plan& plan, loan::schedule_grouping grouping) {
    const bool by_years = grouping == loan::schedule_grouping::years;
    const loan::schedule_summary summary = loan::summarize_schedule(plan, grouping);
    memory_sink table(0);
    memory_sink csv(0);
    memory_sink errors(0);
    const bool laid_out = summary.rows <= most_rows_laid_out;
    if (laid_out) {
        loan::write_schedule_table(table, plan, grouping);
        loan::write_schedule_csv(csv, errors, plan, grouping);
    }
    if (summary.reason != loan::no_schedule::none || (by_years && plan.per_year == 0)) {
        check(errors.written().rfind("loan: no schedule", 0) == 0);
        check(table.written().rfind("No schedule", 0) == 0);
        return;
    }
    loan::grouped_rows rows(plan, grouping);
    loan::schedule_row row{};
    std::int64_t payments = 0, interest = 0, principal = 0;
    std::int64_t before = plan.opening;
    std::int32_t count = 0;
    while (rows.next(row)) {
        ++count;
        check((row.balance >= 0 && plan.opening >= 0) || (row.balance <= 0 && plan.opening <= 0));
        check(by_years || magnitude(row.balance) < magnitude(before) || row.balance == 0 ||
              plan.extras.every != 0 || !plan.extras.single.empty());
        check(row.payment == row.interest + row.principal);
        before = row.balance;
        payments += row.payment;
        interest += row.interest;
        principal += row.principal;
    }
    check(rows.stopped() == loan::no_schedule::none);
    check(row.balance == 0 && count == summary.rows);
    check(payments == summary.total_payment && interest == summary.total_interest &&
          principal == summary.total_principal && principal == plan.opening);
    if (!laid_out) {
        return;
    }
    // The table's rows, the header and the totals set aside, as the CSV's, number for number.
    std::istringstream table_lines(table.written());
    std::istringstream csv_lines(csv.written());
    std::string table_line, csv_line;
    std::getline(table_lines, table_line);
    std::getline(csv_lines, csv_line);
    for (std::int32_t i = 0; i < count; ++i) {
        check(static_cast<bool>(std::getline(table_lines, table_line)) &&
              static_cast<bool>(std::getline(csv_lines, csv_line)));
        std::istringstream fields(table_line);
        std::string joined, field;
        while (fields >> field) {
            joined += (joined.empty() ? "" : ",") + field;
        }
        check(joined == csv_line);
    }
    check(!std::getline(csv_lines, csv_line));
}

}  // namespace

void fuzz_command_line(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = arguments_of(data, size);
    std::vector<const char*> argv{"loan"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size() - 1);
    for (const loan::option_conventions conventions :
         {loan::option_conventions::posix, loan::option_conventions::dos}) {
        const loan::command_line_request request =
            loan::read_command_line(argc, argv.data(), conventions);
        using kind = loan::command_line_request::kind;
        if (request.what == kind::dialogue) {
            continue;
        }
        if (request.what != kind::terms) {
            memory_sink out(0);
            memory_sink errors(0);
            const int status = loan::answer_command_line(request, out, errors, conventions);
            check(status == 0 || status == 2);
            check((status == 0) == (request.what == kind::help || request.what == kind::version));
            continue;
        }
        const loan::report_request& report = request.report;
        const float x =
            loan::compute_payment(request.loan.stored, [](const char*, const char*) {}).x;
        const loan::schedule_plan plan =
            report.by_payment
                ? loan::plan_payment_schedule(request.loan.exact, report.payment, report.extras())
                : loan::plan_schedule(request.loan.exact, x, report.extras());
        for (const loan::schedule_grouping grouping :
             {loan::schedule_grouping::periods, loan::schedule_grouping::years}) {
            check_rows(plan, grouping);
        }
    }
}
