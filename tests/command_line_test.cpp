#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/command_line_text.h"
#include "support/memory_streams.h"

namespace {

using kind = loan::command_line_request::kind;
using loan::option_conventions;

loan::command_line_request request_of(kind what, std::string_view argument) {
    loan::command_line_request request;
    request.what = what;
    request.argument = argument;
    return request;
}

struct request_case {
    std::vector<const char*> arguments;  // after the program's name
    kind what;
    const char* refused;  // the refused argument, for unexpected_argument
};

void PrintTo(const request_case& c, std::ostream* os) {
    *os << "loan";
    for (const char* argument : c.arguments) {
        *os << " '" << argument << "'";
    }
}

loan::command_line_request read(const std::vector<const char*>& arguments,
                                option_conventions conventions) {
    std::vector<const char*> argv{"loan"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(nullptr);
    return loan::read_command_line(static_cast<int>(argv.size() - 1), argv.data(), conventions);
}

// What each host's command line asks for. The first argument that decides wins; "--" ends the
// options, so what follows it is refused even when it looks like an option.
const request_case common_cases[] = {
    {{}, kind::dialogue, ""},
    {{"--"}, kind::dialogue, ""},
    {{"-h"}, kind::help, ""},
    {{"--help"}, kind::help, ""},
    {{"-V"}, kind::version, ""},
    {{"--version"}, kind::version, ""},
    {{"--", "--help"}, kind::unexpected_argument, "--help"},
    {{"--", "--"}, kind::unexpected_argument, "--"},
    {{"--help", "--version"}, kind::help, ""},
    {{"-V", "-h"}, kind::version, ""},
    {{"--help", "10000"}, kind::help, ""},
    {{"--version", "--bogus"}, kind::version, ""},
    {{"10000", "--help"}, kind::help, ""},
    {{"10000", "8", "10", "12"}, kind::terms, ""},
    {{"-x"}, kind::unexpected_argument, "-x"},
    {{"-"}, kind::unexpected_argument, "-"},
    {{""}, kind::unexpected_argument, ""},
    {{"--he"}, kind::unexpected_argument, "--he"},
    {{"--help=yes"}, kind::unexpected_argument, "--help=yes"},
    {{"-hV"}, kind::unexpected_argument, "-hV"},
    {{"-H"}, kind::unexpected_argument, "-H"},
    {{"-v"}, kind::unexpected_argument, "-v"},
    {{"--HELP"}, kind::unexpected_argument, "--HELP"},
    {{"---"}, kind::unexpected_argument, "---"},
    {{"/h"}, kind::unexpected_argument, "/h"},
    {{"-?"}, kind::unexpected_argument, "-?"},
    {{"--", "--", "--help"}, kind::unexpected_argument, "--"},
};

void expect_request(const request_case& c, option_conventions conventions) {
    const loan::command_line_request request = read(c.arguments, conventions);
    EXPECT_EQ(request.what, c.what);
    EXPECT_EQ(request.argument, c.refused);
}

class command_line_request : public testing::TestWithParam<request_case> {};

TEST_P(command_line_request, is_read_the_same_on_every_host) {
    expect_request(GetParam(), option_conventions::posix);
    expect_request(GetParam(), option_conventions::windows);
}

INSTANTIATE_TEST_SUITE_P(cases, command_line_request, testing::ValuesIn(common_cases));

TEST(command_line, slash_question_mark_asks_for_help_on_windows_only) {
    expect_request({{"/?"}, kind::help, ""}, option_conventions::windows);
    expect_request({{"/?", "-V"}, kind::help, ""}, option_conventions::windows);
    expect_request({{"--", "/?"}, kind::unexpected_argument, "/?"}, option_conventions::windows);
    expect_request({{"/?"}, kind::unexpected_argument, "/?"}, option_conventions::posix);
    expect_request({{"-V", "/?"}, kind::version, ""}, option_conventions::posix);
}

TEST(command_line, no_argument_at_all_is_the_dialogue) {
    // A program may be started with an empty argument vector, not even its own name.
    const char* const argv[] = {nullptr};
    EXPECT_EQ(loan::read_command_line(0, argv).what, kind::dialogue);
}

TEST(command_line, texts) {
    EXPECT_EQ(loan::help_text(option_conventions::posix), posix_help);
    EXPECT_EQ(loan::help_text(option_conventions::windows), windows_help);
    EXPECT_EQ(loan::help_text(option_conventions::dos), dos_help);
    EXPECT_EQ(loan::version_text(), version_line);
}

struct answer {
    std::string out;
    std::string errors;
    int status;
};

answer answer_to(const loan::command_line_request& request, option_conventions conventions) {
    memory_sink out(8192);
    memory_sink errors;
    answer result{};
    result.status = loan::answer_command_line(request, out, errors, conventions);
    result.out = out.written();
    result.errors = errors.written();
    return result;
}

// Each byte that a terminal could act on is written as an escape, so the message shows the
// argument and nothing of it reaches the terminal as a control.
TEST(command_line, arguments_are_shown_safely) {
    const std::pair<std::string, std::string> cases[] = {
        {"10000", "10000"},
        {" !~'\"", " !~'\""},  // the first and last printable ASCII characters, and quotes
        {"", ""},
        {"a\\b", "a\\\\b"},
        {"\\x41", "\\\\x41"},  // stays apart from the escape of a real byte 0x41
        {"\t\n\r", "\\t\\n\\r"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x01\x08\x0b\x0c\x1f", "\\x01\\x08\\x0b\\x0c\\x1f"},
        {"\x7f", "\\x7f"},
        {"\x80\x9b\xff", "\\x80\\x9b\\xff"},   // 0x9B is the one-byte CSI of some terminals
        {"Z\xc3\xbcrich", "Z\\xc3\\xbcrich"},  // UTF-8 for u with diaeresis
        {"\xe2\x80\xae", "\\xe2\\x80\\xae"},   // UTF-8 for the right-to-left override
    };
    for (const auto& [argument, shown] : cases) {
        const answer a =
            answer_to(request_of(kind::unexpected_argument, argument), option_conventions::posix);
        EXPECT_EQ(a.errors, "loan: unexpected argument '" + shown + "'\n" + posix_usage)
            << "argument " << argument;
        EXPECT_EQ(a.status, 2);
    }
}

// Every byte shows as printable ASCII alone: itself, or a backslash and a letter or two hex
// digits that name it.
TEST(command_line, no_byte_is_shown_as_a_control) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        const std::string shown(loan::shown_safely(byte).view());
        for (const char c : shown) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << code;
        }
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            EXPECT_EQ(shown, std::string(1, static_cast<char>(byte)));
        } else if (byte == '\\' || byte == '\t' || byte == '\n' || byte == '\r') {
            EXPECT_EQ(shown.size(), 2U) << "byte " << code;
            EXPECT_EQ(shown[0], '\\') << "byte " << code;
        } else {
            const std::string escape{'\\', 'x', hex_digits[code / 16], hex_digits[code % 16]};
            EXPECT_EQ(shown, escape);
        }
    }
}

TEST(command_line, the_refusal_names_the_argument_and_the_usage) {
    EXPECT_EQ(
        answer_to(request_of(kind::unexpected_argument, "-x"), option_conventions::posix).errors,
        "loan: unexpected argument '-x'\n" + posix_usage);
    EXPECT_EQ(
        answer_to(request_of(kind::unexpected_argument, "\x1b[31mred"), option_conventions::windows)
            .errors,
        "loan: unexpected argument '\\x1b[31mred'\n" + windows_usage);
}

TEST(command_line, each_answer_goes_to_its_stream_with_its_status) {
    struct expected_answer {
        loan::command_line_request request;
        option_conventions conventions;
        std::string out;
        std::string errors;
        int status;
    };
    const expected_answer cases[] = {
        {request_of(kind::help, {}), option_conventions::posix, posix_help, "", 0},
        {request_of(kind::help, {}), option_conventions::windows, windows_help, "", 0},
        {request_of(kind::version, {}), option_conventions::posix, version_line, "", 0},
        {request_of(kind::unexpected_argument, "8"), option_conventions::posix, "",
         "loan: unexpected argument '8'\n" + posix_usage, 2},
        {request_of(kind::unexpected_argument, ""), option_conventions::windows, "",
         "loan: unexpected argument ''\n" + windows_usage, 2},
    };
    for (const expected_answer& c : cases) {
        const answer a = answer_to(c.request, c.conventions);
        EXPECT_EQ(a.out, c.out);
        EXPECT_EQ(a.errors, c.errors);
        EXPECT_EQ(a.status, c.status);
    }
}

}  // namespace
