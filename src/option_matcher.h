// Options matched against a small table: each option's short and long forms, its switch (as
// MS-DOS and Windows commands take them), and whether it takes a value, given as the next
// argument ("--name VALUE", "-n VALUE", "/NAME VALUE") or joined to the long form
// ("--name=VALUE") or to the switch ("/NAME:VALUE").
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace loan {

// One row of a table: the forms that name it (any may be empty) and whether it takes a value.
// `id` is what the caller knows it by.
struct option_form {
    int id;
    std::string_view short_form;   // such as "-s"
    std::string_view long_form;    // such as "--schedule"
    std::string_view switch_form;  // such as "/S", in upper case: matched in any case
    bool takes_value;
};

struct option_match {
    enum class outcome {
        not_an_option,  // no row names the argument
        matched,
        missing_value,  // a row that takes a value names it, but no value is given
    };
    outcome result = outcome::not_an_option;
    int id = 0;              // the row's, when matched or missing_value
    std::string_view value;  // when the row takes one
    int arguments_used = 1;  // 2 when the value is the next argument
};

// Matches `argument` against `table`; `next` is the argument after it, or null when there is
// none; switch forms only when `switches`. A row without a value matches its forms exactly (a
// switch in any case); a row with one matches a form followed by the next argument (any
// argument, even one that begins with '-'), its long form joined to the value by '=', or its
// switch joined to it by ':'; an empty value counts as none.
option_match match_option(std::span<const option_form> table, std::string_view argument,
                          const char* next, bool switches = false);

// The switches joined in one argument, as in "/S/Y": the first of them, and `rest` the others
// (empty when there are no more). An argument that does not begin with '/' is one piece; a
// switch with ':' takes the rest of the argument as its value.
std::string_view first_switch(std::string_view argument, std::string_view& rest);

}  // namespace loan
