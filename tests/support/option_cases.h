// The command line's cases that the POSIX and the Windows process tests both run through the
// whole program: each argument vector with, in a column per host, what the program answers
// there. The input the tests give holds a whole loan, so a dialogue that ran where it should
// not would show on standard output.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/command_line_text.h"
#include "support/dialogue_text.h"

namespace option_testing {

// What the program does with an argument vector on one host.
enum class answer {
    not_run,   // the case is not one of this host's
    help,      // the host's help on standard output, status 0
    version,   // the version line on standard output, status 0
    dialogue,  // the dialogue, as without arguments, status 0
    report,    // the report of the terms 10000 8 10 12 alone on standard output, status 0
    refusal,   // the refusal of `refused` and the host's usage on standard error, status 2
};

struct option_case {
    const char* name;
    std::vector<std::string> arguments;
    answer posix;
    answer windows;
    std::string refused = {};  // with answer::refusal: the argument as the refusal shows it
};

inline const std::vector<option_case> option_cases = {
    {"help", {"--help"}, answer::help, answer::help},
    {"h", {"-h"}, answer::help, answer::help},
    {"version", {"--version"}, answer::version, answer::version},
    {"V", {"-V"}, answer::version, answer::version},
    {"help_before_terms", {"-h", "10000"}, answer::help, answer::help},
    {"double_dash_alone", {"--"}, answer::dialogue, answer::dialogue},
    {"double_dash_then_help", {"--", "--help"}, answer::refusal, answer::refusal, "--help"},
    {"double_dash_then_slash_question_mark", {"--", "/?"}, answer::refusal, answer::refusal, "/?"},
    {"terms", {"10000", "8", "10", "12"}, answer::report, answer::report},
    {"unknown_option", {"-x"}, answer::refusal, answer::refusal, "-x"},
    {"terms_before_help", {"10000", "--help"}, answer::help, answer::help},
    {"empty", {""}, answer::refusal, answer::refusal, ""},
    {"blank", {"a b"}, answer::refusal, answer::refusal, "a b"},
    // Only Windows takes /? for the help.
    {"slash_question_mark", {"/?"}, answer::refusal, answer::help, "/?"},
    {"quotes_and_backslashes",
     {"C:\\x\\ \"y\""},
     answer::refusal,
     answer::refusal,
     "C:\\\\x\\\\ \"y\""},
    // A title change, a bell and a screen clear stay text, and so does a line end.
    {"terminal_escapes",
     {"\x1b]0;title\x07\x1b[2J\n"},
     answer::refusal,
     answer::refusal,
     "\\x1b]0;title\\x07\\x1b[2J\\n"},
    // Bytes from 0x80 up; a Windows argument is made of code points, not bytes.
    {"utf8", {"\xc3\xa9"}, answer::refusal, answer::not_run, "\\xc3\\xa9"},
};

// The cases of one host: those with an answer in its column.
inline std::vector<option_case> cases_of(answer option_case::*host) {
    std::vector<option_case> cases;
    for (const option_case& c : option_cases) {
        if (c.*host != answer::not_run) {
            cases.push_back(c);
        }
    }
    return cases;
}

// What an answer writes, with line feeds for line ends: on standard output or on standard
// error (then nothing on the other), and the status, given the host's help and usage line.
struct written_answer {
    bool on_standard_output;
    std::string text;
    int status;
};

inline written_answer written(answer what, const std::string& refused, const std::string& help,
                              const std::string& usage) {
    switch (what) {
        case answer::help:
            return {true, help, 0};
        case answer::version:
            return {true, version_line, 0};
        case answer::dialogue:
            return {true, titles + default_cycle, 0};
        case answer::report:
            return {true, report("121.328", "4559.307", "14559.307"), 0};
        case answer::refusal:
            return {false, "loan: unexpected argument '" + refused + "'\n" + usage, 2};
        case answer::not_run:
            break;
    }
    return {false, "", -1};  // a case not run: nothing to expect
}

inline void PrintTo(const option_case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace option_testing
