// The terms on the command line and the schedule's options: what each argument vector asks
// for, and each refusal's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "support/command_line_text.h"
#include "support/memory_streams.h"

namespace {

using kind = loan::command_line_request::kind;
using loan::option_conventions;
using loan::schedule_form;

loan::command_line_request read(const std::vector<const char*>& arguments,
                                option_conventions conventions = option_conventions::posix) {
    std::vector<const char*> argv{"loan"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(nullptr);
    return loan::read_command_line(static_cast<int>(argv.size() - 1), argv.data(), conventions);
}

std::string shown(const std::vector<const char*>& arguments) {
    std::string text = "loan";
    for (const char* argument : arguments) {
        text += std::string(" '") + argument + "'";
    }
    return text;
}

struct terms_case {
    std::vector<const char*> arguments;
    schedule_form form;
    loan::terms loan;
};

// Four numbers read whole are the terms, in the dialogue's order, whatever their sign, and the
// options may stand before, between or after them.
TEST(command_line_terms, four_numbers_are_one_loan) {
    const terms_case cases[] = {
        {{"10000", "8", "10", "12"}, schedule_form::none, {10000, 8, 10, 12}},
        {{"-10000", "8", "10", "12"}, schedule_form::none, {-10000, 8, 10, 12}},
        {{"10000", "-8", "-10", "-12"}, schedule_form::none, {10000, -8, -10, -12}},
        {{"1e4", "8.", ".5", "+12"}, schedule_form::none, {10000, 8, 0.5F, 12}},
        {{"0x10", "2.5", "0.1", "365"}, schedule_form::none, {16, 2.5F, 0.1F, 365}},
        {{"0x1e", "5.", "0x1p4", "-12e+0"}, schedule_form::none, {30, 5, 16, -12}},
        {{" 10000", "\t8", "10", "12"}, schedule_form::none, {10000, 8, 10, 12}},
        {{"--schedule", "10000", "8", "10", "12"}, schedule_form::table, {10000, 8, 10, 12}},
        {{"10000", "8", "-s", "10", "12"}, schedule_form::table, {10000, 8, 10, 12}},
        {{"10000", "8", "10", "12", "--csv"}, schedule_form::csv, {10000, 8, 10, 12}},
        {{"--csv", "-s", "10000", "8", "10", "12"}, schedule_form::csv, {10000, 8, 10, 12}},
        {{"-s", "--csv", "-s", "10000", "8", "10", "12"}, schedule_form::csv, {10000, 8, 10, 12}},
        {{"--", "-10000", "8", "10", "12"}, schedule_form::none, {-10000, 8, 10, 12}},
        {{"-s", "--", "-1", "-2", "-3", "-4"}, schedule_form::table, {-1, -2, -3, -4}},
    };
    for (const terms_case& c : cases) {
        for (const option_conventions conventions :
             {option_conventions::posix, option_conventions::windows}) {
            const loan::command_line_request request = read(c.arguments, conventions);
            EXPECT_EQ(request.what, kind::terms) << shown(c.arguments);
            EXPECT_EQ(request.report.schedule, c.form) << shown(c.arguments);
            EXPECT_EQ(request.loan.stored.p, c.loan.p) << shown(c.arguments);
            EXPECT_EQ(request.loan.stored.ir, c.loan.ir) << shown(c.arguments);
            EXPECT_EQ(request.loan.stored.y, c.loan.y) << shown(c.arguments);
            EXPECT_EQ(request.loan.stored.m, c.loan.m) << shown(c.arguments);
        }
    }
}

TEST(command_line_terms, the_schedule_without_terms_is_the_dialogue_with_its_table) {
    for (const auto& arguments : std::vector<std::vector<const char*>>{
             {"-s"}, {"--schedule"}, {"-s", "--schedule"}, {"-s", "--"}}) {
        const loan::command_line_request request = read(arguments);
        EXPECT_EQ(request.what, kind::dialogue) << shown(arguments);
        EXPECT_EQ(request.report.schedule, schedule_form::table) << shown(arguments);
    }
    EXPECT_EQ(read({}).report.schedule, schedule_form::none);
}

struct refusal_case {
    std::vector<const char*> arguments;
    kind what;
    std::string line;  // the refusal's line, before the usage line
};

// Every refusal: its kind, its one line naming the argument, the usage line, status 2 and
// nothing on standard output.
TEST(command_line_terms, refusals_name_the_argument_and_the_usage) {
    const std::string few = "loan: too few terms, the last is '";
    const std::string the_terms_tail = ": the terms are AMOUNT RATE YEARS PER_YEAR";
    const std::string the_terms = "'" + the_terms_tail;
    const std::string not_extra =
        " is not an extra payment: AMOUNT or AMOUNT@PERIOD, AMOUNT from 0 to below 10^15, PERIOD "
        "from 1 to 100000";
    const refusal_case cases[] = {
        {{"abc"}, kind::unexpected_argument, "loan: unexpected argument 'abc'"},
        {{"8x"}, kind::not_a_number, "loan: '8x' is not a number" + the_terms_tail},
        {{"10,000", "8", "10", "12"},
         kind::not_a_number,
         "loan: '10,000' is not a number" + the_terms_tail},
        {{"10000", "", "10", "12"}, kind::unexpected_argument, "loan: unexpected argument ''"},
        {{"10000", "8 ", "10", "12"},
         kind::not_a_number,
         "loan: '8 ' is not a number" + the_terms_tail},
        {{"10000", "8", "10", "-"}, kind::unexpected_argument, "loan: unexpected argument '-'"},
        {{"10000", "8", "10", "+"}, kind::unexpected_argument, "loan: unexpected argument '+'"},
        {{"1e", "8", "10", "12"},
         kind::not_a_number,
         "loan: '1e' is not a number" + the_terms_tail},
        {{"1e+", "8", "10", "12"},
         kind::not_a_number,
         "loan: '1e+' is not a number" + the_terms_tail},
        {{"10000", "8", "10", "12E-"},
         kind::not_a_number,
         "loan: '12E-' is not a number" + the_terms_tail},
        {{"0x1p", "8", "10", "12"},
         kind::not_a_number,
         "loan: '0x1p' is not a number" + the_terms_tail},
        {{"10000", "8", "10", "."}, kind::unexpected_argument, "loan: unexpected argument '.'"},
        {{"10000", "8", "10", "12", "-x"},
         kind::unexpected_argument,
         "loan: unexpected argument '-x'"},
        {{"10000", "8", "10", "12", "--", "-s"},
         kind::unexpected_argument,
         "loan: unexpected argument '-s'"},
        {{"-S", "10000", "8", "10", "12"},
         kind::unexpected_argument,
         "loan: unexpected argument '-S'"},
        {{"--schedule=yes"},
         kind::unexpected_argument,
         "loan: unexpected argument '--schedule=yes'"},
        {{"-sV"}, kind::unexpected_argument, "loan: unexpected argument '-sV'"},
        {{"10000\x1b", "8", "10", "12"},
         kind::not_a_number,
         "loan: '10000\\x1b' is not a number" + the_terms_tail},
        {{"10000"}, kind::missing_terms, few + "10000" + the_terms},
        {{"10000", "8", "10"}, kind::missing_terms, few + "10" + the_terms},
        {{"-s", "10000", "8", "-10"}, kind::missing_terms, few + "-10" + the_terms},
        {{"10000", "8", "10", "12", "5"},
         kind::extra_term,
         "loan: unexpected argument '5' after the four terms"},
        {{"1", "2", "3", "4", "5", "6"},
         kind::extra_term,
         "loan: unexpected argument '5' after the four terms"},
        {{"--csv"},
         kind::csv_without_terms,
         "loan: --csv needs the terms AMOUNT RATE YEARS PER_YEAR"},
        {{"-s", "--csv", "--"},
         kind::csv_without_terms,
         "loan: --csv needs the terms AMOUNT RATE YEARS PER_YEAR"},
        // The values of what if: an extra's, a payment's, and their absence.
        {{"--extra", "-5", "10000", "8", "10", "12"}, kind::not_an_extra, "loan: '-5'" + not_extra},
        {{"--extra", "x", "10000", "8", "10", "12"}, kind::not_an_extra, "loan: 'x'" + not_extra},
        {{"--extra=5@0", "10000", "8", "10", "12"}, kind::not_an_extra, "loan: '5@0'" + not_extra},
        {{"--extra", "5@1.5"}, kind::not_an_extra, "loan: '5@1.5'" + not_extra},
        {{"--extra", "5@"}, kind::not_an_extra, "loan: '5@'" + not_extra},
        {{"--extra", "@5"}, kind::not_an_extra, "loan: '@5'" + not_extra},
        {{"--extra", "5@100001"}, kind::not_an_extra, "loan: '5@100001'" + not_extra},
        {{"--extra", "0x10"}, kind::not_an_extra, "loan: '0x10'" + not_extra},
        {{"--extra", "inf"}, kind::not_an_extra, "loan: 'inf'" + not_extra},
        {{"--extra", "1e15"}, kind::not_an_extra, "loan: '1e15'" + not_extra},
        {{"--extra", "5 "}, kind::not_an_extra, "loan: '5 '" + not_extra},
        {{"--extra"}, kind::missing_value, "loan: '--extra' needs a value"},
        {{"10000", "8", "10", "12", "--extra"},
         kind::missing_value,
         "loan: '--extra' needs a value"},
        {{"--extra=", "10000", "8", "10", "12"},
         kind::missing_value,
         "loan: '--extra=' needs a value"},
        {{"--extra", "999999999999999", "--extra", "1@7", "1", "2", "3", "4"},
         kind::extras_too_large,
         "loan: with '1@7' the extra payments of a period reach 10^15"},
        {{"--payment", "-150", "10000", "8", "12"},
         kind::not_a_payment,
         "loan: '-150' is not a payment: AMOUNT from 0 to below 10^15"},
        {{"--payment", "1e", "10000", "8", "12"},
         kind::not_a_payment,
         "loan: '1e' is not a payment: AMOUNT from 0 to below 10^15"},
        {{"--payment"}, kind::missing_value, "loan: '--payment' needs a value"},
        {{"--payment", "150", "--payment=160", "10000", "8", "12"},
         kind::payment_twice,
         "loan: --payment is given twice, the second time as '160'"},
        {{"--payment", "150", "10000", "8"},
         kind::missing_payment_terms,
         "loan: too few terms, the last is '8': with --payment the terms are AMOUNT RATE "
         "PER_YEAR"},
        {{"--payment", "150", "10000", "8", "10", "12"},
         kind::extra_payment_term,
         "loan: unexpected argument '12' after the three terms of --payment"},
        {{"--payment", "150"},
         kind::payment_without_terms,
         "loan: --payment needs the terms AMOUNT RATE PER_YEAR"},
        {{"-s", "--payment=150", "--extra", "5"},
         kind::payment_without_terms,
         "loan: --payment needs the terms AMOUNT RATE PER_YEAR"},
        {{"--yearly=1"}, kind::unexpected_argument, "loan: unexpected argument '--yearly=1'"},
    };
    for (const refusal_case& c : cases) {
        for (const option_conventions conventions :
             {option_conventions::posix, option_conventions::windows}) {
            const loan::command_line_request request = read(c.arguments, conventions);
            EXPECT_EQ(request.what, c.what) << shown(c.arguments);
            memory_sink out(4096);
            memory_sink errors;
            EXPECT_EQ(loan::answer_command_line(request, out, errors, conventions), 2)
                << shown(c.arguments);
            EXPECT_EQ(out.written(), "") << shown(c.arguments);
            EXPECT_EQ(errors.written(),
                      c.line + "\n" +
                          (conventions == option_conventions::posix ? posix_usage : windows_usage))
                << shown(c.arguments);
        }
    }
}

// A help or version option answers even after terms; a refusal before it wins.
TEST(command_line_terms, help_and_version_answer_before_the_count_of_terms) {
    EXPECT_EQ(read({"10000", "8", "--help"}).what, kind::help);
    EXPECT_EQ(read({"--csv", "-V"}).what, kind::version);
    EXPECT_EQ(read({"1", "2", "3", "4", "5", "-h"}).what, kind::help);
    EXPECT_EQ(read({"8x", "--help"}).what, kind::not_a_number);
    EXPECT_EQ(read({"abc", "--help"}).what, kind::unexpected_argument);
    EXPECT_EQ(read({"10000", "/?"}, option_conventions::windows).what, kind::help);
}

}  // namespace

namespace {

// Each term keeps its exact value beside its float, for the schedule: the digits as typed.
TEST(command_line_terms, keep_the_exact_values_as_typed) {
    const loan::command_line_request request = read({"-s", "123456.78", "6.5", "0x1.8p1", "12"});
    ASSERT_EQ(request.what, kind::terms);
    const loan::exact_terms& exact = request.loan.exact;
    EXPECT_EQ(exact.p.kind, loan::exact_value::form::decimal);
    EXPECT_EQ(exact.p.significand, 12345678U);
    EXPECT_EQ(exact.p.exponent, -2);
    EXPECT_EQ(exact.ir.significand, 65U);
    EXPECT_EQ(exact.ir.exponent, -1);
    EXPECT_EQ(exact.y.kind, loan::exact_value::form::binary);
    EXPECT_EQ(exact.y.significand, 0x18U);  // 0x18 x 2^-4 x 2^1 = 3
    EXPECT_EQ(exact.y.exponent, -3);
    EXPECT_EQ(exact.m.significand, 12U);
    EXPECT_EQ(exact.m.exponent, 0);
}

}  // namespace

namespace {

// The options of what if, carried whole in the request: the extras summed by period in order,
// the payment, and the schedule by years (a table unless CSV is asked for).
TEST(command_line_terms, what_if_options_fill_the_request) {
    const loan::command_line_request extras =
        read({"--extra", "100", "--extra=0.0015@12", "-y", "10000", "--extra", "5@3", "8", "10",
              "12", "--extra", "1e2", "--extra", "0.0005@12"});
    ASSERT_EQ(extras.what, kind::terms);
    const loan::report_request& report = extras.report;
    EXPECT_EQ(report.schedule, schedule_form::table);
    EXPECT_EQ(report.grouping, loan::schedule_grouping::years);
    EXPECT_FALSE(report.by_payment);
    EXPECT_EQ(report.extra_every, 200000);  // 100 and 1e2
    ASSERT_EQ(report.single_extra_count, 2U);
    EXPECT_EQ(report.single_extras[0].period, 3);
    EXPECT_EQ(report.single_extras[0].amount, 5000);
    EXPECT_EQ(report.single_extras[1].period, 12);
    EXPECT_EQ(report.single_extras[1].amount, 2);  // 0.002 (a tie, to even) and 0.000
    EXPECT_EQ(extras.loan.stored.m, 12.0F);

    const loan::command_line_request term =
        read({"--csv", "--yearly", "--payment", "150.0005", "-10000", "8", "12"});
    ASSERT_EQ(term.what, kind::terms);
    EXPECT_EQ(term.report.schedule, schedule_form::csv);
    EXPECT_EQ(term.report.grouping, loan::schedule_grouping::years);
    EXPECT_TRUE(term.report.by_payment);
    EXPECT_EQ(term.report.payment, 150000);
    EXPECT_EQ(term.loan.stored.p, -10000.0F);
    EXPECT_EQ(term.loan.stored.ir, 8.0F);
    EXPECT_EQ(term.loan.stored.m, 12.0F);
    EXPECT_EQ(term.loan.exact.m.significand, 12U);

    // In the dialogue, the extras and the schedule by years; --payment needs its terms.
    const loan::command_line_request dialogue = read({"--extra", "50", "-y"});
    EXPECT_EQ(dialogue.what, kind::dialogue);
    EXPECT_EQ(dialogue.report.extra_every, 50000);
}

}  // namespace

namespace {

// Windows and MS-DOS take every option as a switch too, in any case and joined; POSIX hosts
// refuse the switches as arguments.
TEST(command_line_terms, switches_on_windows_and_dos) {
    struct switch_case {
        std::vector<const char*> arguments;
        schedule_form form;
        loan::schedule_grouping grouping;
        std::int64_t extra_every;
        bool by_payment;
    };
    using loan::schedule_grouping;
    const switch_case cases[] = {
        {{"/S", "10000", "8", "10", "12"},
         schedule_form::table,
         schedule_grouping::periods,
         0,
         false},
        {{"/s", "10000", "8", "10", "12"},
         schedule_form::table,
         schedule_grouping::periods,
         0,
         false},
        {{"/CSV", "10000", "8", "10", "12"},
         schedule_form::csv,
         schedule_grouping::periods,
         0,
         false},
        {{"/csv/y", "10000", "8", "10", "12"},
         schedule_form::csv,
         schedule_grouping::years,
         0,
         false},
        {{"/S/Y", "10000", "8", "10", "12"},
         schedule_form::table,
         schedule_grouping::years,
         0,
         false},
        {{"/EXTRA:100", "10000", "8", "10", "12"},
         schedule_form::none,
         schedule_grouping::periods,
         100000,
         false},
        {{"/Extra", "100", "10000", "8", "10", "12"},
         schedule_form::none,
         schedule_grouping::periods,
         100000,
         false},
        {{"/S/EXTRA", "1", "10000", "8", "10", "12"},
         schedule_form::table,
         schedule_grouping::periods,
         1000,
         false},
        {{"/PAYMENT:150", "10000", "8", "12"},
         schedule_form::none,
         schedule_grouping::periods,
         0,
         true},
        {{"-s", "/y", "--extra=2", "10000", "8", "10", "12"},
         schedule_form::table,
         schedule_grouping::years,
         2000,
         false},
    };
    for (const option_conventions conventions :
         {option_conventions::windows, option_conventions::dos}) {
        for (const switch_case& c : cases) {
            const loan::command_line_request request = read(c.arguments, conventions);
            EXPECT_EQ(request.what, kind::terms) << shown(c.arguments);
            EXPECT_EQ(request.report.schedule, c.form) << shown(c.arguments);
            EXPECT_EQ(request.report.grouping, c.grouping) << shown(c.arguments);
            EXPECT_EQ(request.report.extra_every, c.extra_every) << shown(c.arguments);
            EXPECT_EQ(request.report.by_payment, c.by_payment) << shown(c.arguments);
        }
        EXPECT_EQ(read({"/V"}, conventions).what, kind::version);
        EXPECT_EQ(read({"/v", "/S"}, conventions).what, kind::version);
        EXPECT_EQ(read({"/S/?"}, conventions).what, kind::help);
        const std::pair<std::vector<const char*>, kind> refused[] = {
            {{"/X"}, kind::unexpected_argument},
            {{"/S/X", "1", "2", "3", "4"}, kind::unexpected_argument},
            {{"/S/", "1", "2", "3", "4"}, kind::unexpected_argument},
            {{"/S:1", "1", "2", "3", "4"}, kind::unexpected_argument},
            {{"/SCHEDULE", "1", "2", "3", "4"}, kind::unexpected_argument},
            {{"/EXTRA"}, kind::missing_value},
            {{"/EXTRA:x", "1", "2", "3", "4"}, kind::not_an_extra},
            {{"/PAYMENT:150", "/PAYMENT:1", "1", "2", "3"}, kind::payment_twice},
        };
        for (const auto& [arguments, what] : refused) {
            EXPECT_EQ(read(arguments, conventions).what, what) << shown(arguments);
        }
        EXPECT_EQ(read({"/S/X"}, conventions).argument, "/S/X");
        EXPECT_EQ(read({"/S/EXTRA"}, conventions).argument, "/EXTRA");
    }
    for (const char* argument : {"/S", "/CSV", "/?", "/V", "/EXTRA:100"}) {
        EXPECT_EQ(read({argument, "10000", "8", "10", "12"}, option_conventions::posix).what,
                  kind::unexpected_argument)
            << argument;
    }
}

}  // namespace
