// Options matched against a table: forms named exactly, a value as the next argument or joined
// by '=', and a value that is missing.
#include "option_matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using outcome = loan::option_match::outcome;

enum { flag, valued, short_only };
constexpr loan::option_form table[] = {
    {flag, "-s", "--schedule", false},
    {valued, "-e", "--extra", true},
    {short_only, "/?", "", false},
};

TEST(option_matcher, matches_each_form_and_takes_a_value) {
    struct match_case {
        const char* argument;
        const char* next;  // null: no argument after it
        outcome result;
        int id;
        const char* value;
        int used;
    };
    const match_case cases[] = {
        {"-s", "8", outcome::matched, flag, "", 1},
        {"--schedule", nullptr, outcome::matched, flag, "", 1},
        {"/?", nullptr, outcome::matched, short_only, "", 1},
        {"--extra", "100", outcome::matched, valued, "100", 2},
        {"-e", "-5", outcome::matched, valued, "-5", 2},  // any next argument is the value
        {"--extra=100", "8", outcome::matched, valued, "100", 1},
        {"--extra=a=b", nullptr, outcome::matched, valued, "a=b", 1},
        {"--extra", nullptr, outcome::missing_value, valued, "", 1},
        {"--extra=", "100", outcome::missing_value, valued, "", 1},
        {"-e", "", outcome::missing_value, valued, "", 2},
        {"--schedule=1", nullptr, outcome::not_an_option, 0, "", 1},  // takes no value
        {"-e=5", nullptr, outcome::not_an_option, 0, "", 1},  // only the long form joins one
        {"--extr", "5", outcome::not_an_option, 0, "", 1},
        {"--extras", "5", outcome::not_an_option, 0, "", 1},
        {"", nullptr, outcome::not_an_option, 0, "", 1},  // an empty form names nothing
        {"8", nullptr, outcome::not_an_option, 0, "", 1},
    };
    for (const match_case& c : cases) {
        const loan::option_match match = loan::match_option(table, c.argument, c.next);
        EXPECT_EQ(match.result, c.result) << c.argument;
        if (c.result != outcome::not_an_option) {
            EXPECT_EQ(match.id, c.id) << c.argument;
            EXPECT_EQ(std::string(match.value), c.value) << c.argument;
            EXPECT_EQ(match.arguments_used, c.used) << c.argument;
        }
    }
}

}  // namespace
