// What if, whole: each argument vector of schedule_whatif.inc (the extras, the term of a
// payment, the schedule by years, with their tables and CSV), read by the command line and
// reported, against what tools/schedule_tables.py worked out with exact fractions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "report/loan_report.h"
#include "support/memory_streams.h"

namespace {

struct what_if_case {
    std::vector<const char*> arguments;  // after the program's name
    const char* out;
    const char* errors;
};

const what_if_case what_if_cases[] = {
#include "schedule_whatif.inc"
};

std::string shown(const std::vector<const char*>& arguments) {
    std::string text = "loan";
    for (const char* argument : arguments) {
        text += std::string(" ") + argument;
    }
    return text;
}

TEST(what_if, each_report_is_the_exact_one) {
    for (const what_if_case& c : what_if_cases) {
        std::vector<const char*> argv{"loan"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        argv.push_back(nullptr);
        const loan::command_line_request request = loan::read_command_line(
            static_cast<int>(argv.size() - 1), argv.data(), loan::option_conventions::posix);
        ASSERT_EQ(request.what, loan::command_line_request::kind::terms) << shown(c.arguments);
        memory_sink out(4096);
        memory_sink errors;
        loan::write_loan_report(request.loan, request.report, out, errors);
        out.flush();
        EXPECT_EQ(out.written(), c.out) << shown(c.arguments);
        EXPECT_EQ(errors.written(), c.errors) << shown(c.arguments);
    }
}

}  // namespace
