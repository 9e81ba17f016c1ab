// Options matched against a table: forms named exactly, a value as the next argument or joined
// by '=', and a value that is missing.
#include "option_matcher.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using outcome = loan::option_match::outcome;

enum { flag, valued, short_only };
constexpr loan::option_form table[] = {
    {flag, "-s", "--schedule", "/S", false},
    {valued, "-e", "--extra", "/EXTRA", true},
    {short_only, "-?", "", "/?", false},
};

struct match_case {
    const char* argument;
    const char* next;  // null: no argument after it
    outcome result;
    int id;
    const char* value;
    int used;
};

// Each case matched against the table, with switches or without.
template <std::size_t count>
void expect_matches(const match_case (&cases)[count], bool switches) {
    for (const match_case& c : cases) {
        const loan::option_match match = loan::match_option(table, c.argument, c.next, switches);
        EXPECT_EQ(match.result, c.result) << c.argument;
        if (c.result != outcome::not_an_option) {
            EXPECT_EQ(match.id, c.id) << c.argument;
            EXPECT_EQ(std::string(match.value), c.value) << c.argument;
            EXPECT_EQ(match.arguments_used, c.used) << c.argument;
        }
    }
}

TEST(option_matcher, matches_each_form_and_takes_a_value) {
    const match_case cases[] = {
        {"-s", "8", outcome::matched, flag, "", 1},
        {"--schedule", nullptr, outcome::matched, flag, "", 1},
        {"-?", nullptr, outcome::matched, short_only, "", 1},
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
        {"/S", nullptr, outcome::not_an_option, 0, "", 1},  // switches only when asked for
    };
    expect_matches(cases, false);
}

// Switches, only when asked for: in any case, a value joined by ':' or the next argument.
TEST(option_matcher, matches_switches_in_any_case_when_asked) {
    const match_case cases[] = {
        {"/S", nullptr, outcome::matched, flag, "", 1},
        {"/s", nullptr, outcome::matched, flag, "", 1},
        {"/?", nullptr, outcome::matched, short_only, "", 1},
        {"/EXTRA:100", nullptr, outcome::matched, valued, "100", 1},
        {"/extra:100", nullptr, outcome::matched, valued, "100", 1},
        {"/Extra", "100", outcome::matched, valued, "100", 2},
        {"/EXTRA", nullptr, outcome::missing_value, valued, "", 1},
        {"/EXTRA:", "100", outcome::missing_value, valued, "", 1},
        {"/S:1", nullptr, outcome::not_an_option, 0, "", 1},
        {"/EXTRA=100", nullptr, outcome::not_an_option, 0, "", 1},
        {"/SCHEDULE", nullptr, outcome::not_an_option, 0, "", 1},
        {"-s", nullptr, outcome::matched, flag, "", 1},            // the other forms stay
        {"--EXTRA=1", nullptr, outcome::not_an_option, 0, "", 1},  // they keep their case
    };
    expect_matches(cases, true);
}

// Switches joined in one argument, taken one at a time; one with ':' takes the rest.
TEST(option_matcher, splits_joined_switches) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"/S/Y", {"/S", "/Y"}}, {"/S/EXTRA:100@2/P", {"/S", "/EXTRA:100@2/P"}},
        {"/S", {"/S"}},         {"-s", {"-s"}},
        {"//S", {"/", "/S"}},   {"/S/", {"/S", "/"}},
    };
    for (const auto& [argument, pieces] : cases) {
        std::vector<std::string> got;
        for (std::string_view rest = argument; !rest.empty();) {
            std::string_view more;
            got.emplace_back(loan::first_switch(rest, more));
            rest = more;
        }
        EXPECT_EQ(got, pieces) << argument;
    }
}

}  // namespace
