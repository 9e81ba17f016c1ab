// The dialogue with the schedule, and one loan from the command line's terms: the table
// between the report and the continue question, the CSV alone.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue.h"
#include "failure_report.h"
#include "report/loan_report.h"
#include "support/dialogue_text.h"
#include "support/memory_streams.h"
#include "support/schedule_cases.h"
#include "support/typed_terms_of.h"

namespace {

using loan::schedule_form;

// 1000 at 10 % for one yearly payment, worked by hand: the interest on 1000.000 is 100.000, and
// the one period pays it with the whole balance.
const std::string one_period_table =
    "period   payment  interest  principal  balance\n"
    "     1  1100.000   100.000   1000.000    0.000\n"
    " total  1100.000   100.000   1000.000\n";
const std::string one_period_report = report("1100.000", "100.000", "1100.000");
const std::string no_periods_line = "No schedule: the number of payments is not above zero\n";

struct transcript {
    std::string out;
    std::string errors;
    int status;
};

transcript run(const std::string& input, std::vector<int> keys, loan::input_from source) {
    memory_source in(input);
    memory_sink out(4096);
    memory_sink errors;
    std::size_t next = 0;
    transcript t;
    t.status = loan::run_dialogue(
        in, out, errors,
        [&]() {
            return loan::key_read{next < keys.size() ? keys[next++] : -1, 0};
        },
        source, loan::report_request{schedule_form::table});
    t.out = out.written();
    t.errors = errors.written();
    return t;
}

TEST(dialogue_schedule, every_cycle_has_its_table_between_the_report_and_the_question) {
    for (const loan::input_from source : {loan::input_from::script, loan::input_from::terminal}) {
        const transcript t = run("1000 10 1 1\n10000 8 0 12\n", {'y', 'n'}, source);
        EXPECT_EQ(t.out, titles + prompts + one_period_report + one_period_table + continue_prompt +
                             prompts + no_payment_line + no_periods_line + continue_prompt);
        EXPECT_EQ(t.errors, "");
        EXPECT_EQ(t.status, 0);
    }
}

transcript report_of(const std::array<const char*, 4>& typed, schedule_form form, int error = 0) {
    memory_sink out(4096, error);
    memory_sink errors;
    transcript t;
    loan::write_loan_report(typed_terms_of(typed), loan::report_request{form}, out, errors);
    t.status = loan::finish_output(out, errors);
    t.out = out.written();
    t.errors = errors.written();
    return t;
}

TEST(loan_report, writes_the_report_alone_or_with_its_table) {
    const transcript plain = report_of({"1000", "10", "1", "1"}, schedule_form::none);
    EXPECT_EQ(plain.out, one_period_report);
    EXPECT_EQ(plain.errors, "");
    EXPECT_EQ(plain.status, 0);
    const transcript table = report_of({"1000", "10", "1", "1"}, schedule_form::table);
    EXPECT_EQ(table.out, one_period_report + one_period_table);
    EXPECT_EQ(table.status, 0);
    const transcript none = report_of({"10000", "8", "0", "12"}, schedule_form::table);
    EXPECT_EQ(none.out, no_payment_line + no_periods_line);
    EXPECT_EQ(none.status, 0);
}

TEST(loan_report, csv_is_the_schedule_alone) {
    const transcript csv = report_of({"1000", "10", "1", "1"}, schedule_form::csv);
    EXPECT_EQ(csv.out,
              "period,payment,interest,principal,balance\n"
              "1,1100.000,100.000,1000.000,0.000\n");
    EXPECT_EQ(csv.errors, "");
    EXPECT_EQ(csv.status, 0);
    const transcript none = report_of({"10000", "8", "0", "12"}, schedule_form::csv);
    EXPECT_EQ(none.out, "period,payment,interest,principal,balance\n");
    EXPECT_EQ(none.errors, "loan: no schedule: the number of payments is not above zero\n");
    EXPECT_EQ(none.status, 0);
}

// The power's overflow reports (10000 12 8000 12, the worked edge case) go to standard error
// as in the dialogue, twice, before the report.
TEST(loan_report, the_powers_reports_go_to_standard_error) {
    const transcript t = report_of({"10000", "12", "8000", "12"}, schedule_form::none);
    EXPECT_EQ(t.out, report("100.000", "9589991.000", "9599991.000"));
    EXPECT_EQ(t.errors, "pow: OVERFLOW error\npow: OVERFLOW error\n");
    EXPECT_EQ(t.status, 0);
}

TEST(loan_report, a_failed_write_is_named_with_status_1) {
    for (const schedule_form form :
         {schedule_form::none, schedule_form::table, schedule_form::csv}) {
        const transcript t = report_of({"1000", "10", "1", "1"}, form, ENOSPC);
        EXPECT_EQ(t.out, "");
        EXPECT_EQ(t.errors, write_failure(std::strerror(ENOSPC)));
        EXPECT_EQ(t.status, 1);
    }
}

}  // namespace

namespace {

// The schedule of each cycle comes from the terms as typed: 6.5 % of 200000 a month is
// 1083.333 (200000 x 6.5 / 1200, by hand), though the float 6.5 / 1200 + 1 less 1 is not that
// rate; and a term that a read leaves unchanged keeps its exact value, the start value or the
// one read last: 100000 at the same 6.5 % pays 541.667 (541.6666...) in its first month.
TEST(dialogue_schedule, each_schedule_is_of_the_terms_as_typed_or_as_they_stand) {
    const transcript t = run("200000 6.5 30 12 100000 x", {'y', 'n'}, loan::input_from::script);
    EXPECT_NE(t.out.find("     1    1264.130    1083.333     180.797  199819.203\n"),
              std::string::npos);
    EXPECT_NE(t.out.find("     1     632.065     541.667      90.398  99909.602\n"),
              std::string::npos);
    // With every read failing, the start values stand: 10000 at 8 % for 10 years, whose first
    // interest is 66.667 (10000 x 8 / 1200) and whose totals the table of exact schedules has.
    const transcript start = run("abc", {'n'}, loan::input_from::script);
    EXPECT_NE(start.out.find("     1    121.328    66.667     54.661  9945.339\n"),
              std::string::npos);
    for (const schedule_case& c : schedule_cases) {
        if (std::string(c.typed[0]) + c.typed[1] + c.typed[2] + c.typed[3] == "1000081012") {
            const std::string decimals = std::to_string(1000 + c.totals[0] % 1000).substr(1);
            EXPECT_NE(start.out.find(" total  " + std::to_string(c.totals[0] / 1000) + "." +
                                     decimals + "  "),
                      std::string::npos);
        }
    }
}

}  // namespace

namespace {

// The extras' lines follow every cycle's report, before the question, worked by hand: 1000 at
// 10 % in one yearly payment owes 1100.000, which its payment of 1100.000 with 100 more pays at
// once: one payment, of 1100.000, interest 100.000, nothing saved.
TEST(dialogue_schedule, every_cycle_says_what_its_extras_change) {
    memory_source in("1000 10 1 1 1000 10 1 1");
    memory_sink out(4096);
    memory_sink errors;
    std::vector<int> keys{'y', 'n'};
    std::size_t next = 0;
    loan::report_request request;
    ASSERT_EQ(loan::add_extra(request, 0, 100000), loan::extra_added::added);
    const int status = loan::run_dialogue(
        in, out, errors,
        [&]() {
            return loan::key_read{next < keys.size() ? keys[next++] : -1, 0};
        },
        loan::input_from::script, request);
    const std::string what_if =
        "Number of payments with the extras is 1 (1 year)\n"
        "Last payment is 1100.000\n"
        "Total amount of interest with the extras is 100.000\n"
        "Interest saved by the extras is 0.000\n";
    EXPECT_EQ(out.written(), titles + prompts + one_period_report + what_if + continue_prompt +
                                 prompts + one_period_report + what_if + continue_prompt);
    EXPECT_EQ(errors.written(), "");
    EXPECT_EQ(status, 0);
}

}  // namespace
