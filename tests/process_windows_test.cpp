// Runs the built loan.exe as a Windows process with pipes for its three standard streams and
// no console, and checks the bytes it writes, the host's text conventions and how it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "command_line_text.h"
#include "dialogue_text.h"
#include "worked_loans.h"

namespace {

constexpr DWORD patience_ms = 60000;

struct run_result {
    std::string out;
    std::string errors;
    DWORD status;
};

// The program's path: beside this test program's folder, as the build lays them out.
std::wstring loan_path() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    path.erase(path.find_last_of(L"\\/") + 1);
    for (const char c : std::string(LOAN_EXECUTABLE_FROM_TESTS)) {
        path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    }
    return path;
}

// One anonymous pipe; the end that the program gets is inheritable, the test's end is not.
struct pipe_ends {
    HANDLE read = nullptr;
    HANDLE write = nullptr;

    explicit pipe_ends(bool program_reads) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (CreatePipe(&read, &write, &inherit, 0) == 0) {
            ADD_FAILURE() << "CreatePipe failed: " << GetLastError();
            return;
        }
        SetHandleInformation(program_reads ? write : read, HANDLE_FLAG_INHERIT, 0);
    }
    ~pipe_ends() {
        close(read);
        close(write);
    }
    pipe_ends(const pipe_ends&) = delete;
    pipe_ends& operator=(const pipe_ends&) = delete;

    static void close(HANDLE& handle) {
        if (handle != nullptr) {
            CloseHandle(handle);
            handle = nullptr;
        }
    }
};

std::string read_all(HANDLE from) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Standard output: a pipe; no handle at all; a pipe whose reader has gone; or a pipe in
// non-blocking mode, read only a while after the start.
enum class output_to { pipe, nothing, pipe_without_reader, late_non_blocking_pipe };

// What standard input is: a pipe; no handle at all; the writing end of a pipe, which cannot be
// read; or a pipe in non-blocking mode, written to only a while after the start.
enum class input_from { pipe, nothing, unreadable, late_non_blocking_pipe };

// One argument on a command line as the C runtime splits it: in quotes, with a quote in it and
// the backslashes before a quote or before the closing quote escaped. Bytes map to the first 256
// code points, which the tests' arguments keep to ASCII.
std::wstring quoted(const std::string& argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
        } else {
            if (c == '"') {
                text.append(backslashes + 1, L'\\');
            }
            backslashes = 0;
        }
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    text.append(backslashes, L'\\');
    return text + L"\"";
}

// Starts loan.exe with `arguments`, writes `input` on its standard input and closes it, and
// collects what it writes until it ends. A program still running after `patience_ms` is ended
// and fails.
run_result run_loan(const std::string& input, output_to target = output_to::pipe,
                    input_from source = input_from::pipe,
                    const std::vector<std::string>& arguments = {}) {
    pipe_ends in(source != input_from::unreadable), out(false), errors(false);
    if (target == output_to::pipe_without_reader) {
        pipe_ends::close(out.read);
    }
    if (source == input_from::late_non_blocking_pipe) {
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        EXPECT_NE(SetNamedPipeHandleState(in.read, &mode, nullptr, nullptr), 0);
    }
    if (target == output_to::late_non_blocking_pipe) {
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        EXPECT_NE(SetNamedPipeHandleState(out.write, &mode, nullptr, nullptr), 0);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = source == input_from::nothing      ? nullptr
                        : source == input_from::unreadable ? in.write
                                                           : in.read;
    startup.hStdOutput = target == output_to::nothing ? nullptr : out.write;
    startup.hStdError = errors.write;
    std::wstring command = L"\"" + loan_path() + L"\"";
    for (const std::string& argument : arguments) {
        command += L" " + quoted(argument);
    }
    PROCESS_INFORMATION process{};
    // No console: the echo of the continue key goes nowhere, as with a detached program.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                       nullptr, &startup, &process) == 0) {
        ADD_FAILURE() << "cannot start loan.exe: " << GetLastError();
        return {};
    }
    CloseHandle(process.hThread);
    pipe_ends::close(source == input_from::unreadable ? in.write : in.read);
    pipe_ends::close(out.write);
    pipe_ends::close(errors.write);

    run_result result{};
    std::thread writer([&] {
        if (source == input_from::late_non_blocking_pipe) {
            Sleep(300);  // the program reads meanwhile and finds nothing yet
        }
        DWORD written = 0;
        WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        pipe_ends::close(in.write);
    });
    std::thread out_reader([&] {
        if (target == output_to::late_non_blocking_pipe) {
            Sleep(300);  // the program writes meanwhile and fills the pipe
        }
        if (out.read != nullptr) {
            result.out = read_all(out.read);
        }
    });
    std::thread error_reader([&] { result.errors = read_all(errors.read); });
    if (WaitForSingleObject(process.hProcess, patience_ms) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "loan.exe did not end";
        TerminateProcess(process.hProcess, 255);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &result.status);
    CloseHandle(process.hProcess);
    writer.join();
    out_reader.join();
    error_reader.join();
    return result;
}

// The cycles of 10000 8 10 12 and of 100000 5 30 12, with line feeds: the program writes them
// with CR LF, as with_cr_lf gives them.
const std::string row_one = default_cycle;
const std::string row_two = cycle("536.826", "93257.250", "193257.250");

TEST(loan_windows_process, writes_each_line_end_as_cr_lf) {
    const run_result r = run_loan("10000\n8\n10\n12\n");
    EXPECT_EQ(r.out, with_cr_lf(titles + row_one));
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0U);
}

TEST(loan_windows_process, empty_input_uses_the_start_values_and_ends) {
    const run_result r = run_loan("");
    EXPECT_EQ(r.out, with_cr_lf(titles + row_one));
    EXPECT_EQ(r.status, 0U);
}

struct script {
    const char* name;
    const char* input;
    const char* cycles;  // the loan of each report: 1 for 10000 8 10 12, 2 for 100000 5 30 12
};

void PrintTo(const script& s, std::ostream* os) {
    *os << s.name;
}

class loan_windows_script : public testing::TestWithParam<script> {};

// A continue key is the first byte after the one at which the last number stopped that is not
// a blank, a tab, a carriage return or a line end; a byte-order mark at the start is passed
// over. A first byte 0xEF that begins no whole mark stays, every number read fails on it and
// each key is the next byte after it. After a Ctrl-Z nothing more is read: the key read finds the
// end of the input, and so do the reads of a cycle that a y before it began, which keep their
// values.
TEST_P(loan_windows_script, drops_carriage_returns_and_ends_at_ctrl_z) {
    const run_result r = run_loan(GetParam().input);
    std::string expected = titles;
    for (const char* loan = GetParam().cycles; *loan != '\0'; ++loan) {
        expected += *loan == '1' ? row_one : row_two;
    }
    EXPECT_EQ(r.out, with_cr_lf(expected));
    EXPECT_EQ(r.status, 0U);
}

INSTANTIATE_TEST_SUITE_P(
    scripts, loan_windows_script,
    testing::Values(
        script{"line_feeds", "10000\n8\n10\n12\ny\n100000\n5\n30\n12\nn\n", "12"},
        script{"cr_lf", "10000\r\n8\r\n10\r\n12\r\ny\r\n100000\r\n5\r\n30\r\n12\r\nn\r\n", "12"},
        script{"blank_before_the_key", "10000 8 10 12 y 100000 5 30 12 n", "12"},
        script{"blanks_before_the_line_ends",
               "10000 \r\n8 \r\n10 \r\n12 \r\ny \r\n100000 \r\n5\r\n30\r\n12\r\nn\r\n", "12"},
        script{"empty_lines", "10000\r\n8\r\n10\r\n12\r\n\r\ny\r\n\r\n100000 5 30 12\r\n\r\nn",
               "12"},
        script{"tabs", "10000\t8\t10\t12\t\ty\t100000\t5\t30\t12\tn", "12"},
        script{"byte_order_mark",
               "\xef\xbb\xbf"
               "10000\r\n8\r\n10\r\n12\r\ny\r\n100000\r\n5\r\n30\r\n12\r\nn\r\n",
               "12"},
        script{"mark_cut_short",
               "\xef"
               "yn",
               "11"},
        script{"ctrl_z_before_the_key", "10000 8 10 12\x1ay 100000 5 30 12 n", "1"},
        script{"ctrl_z_before_the_terms",
               "10000 8 10 12 y\x1a"
               "100000 5 30 12 y",
               "11"}),
    [](const testing::TestParamInfo<script>& info) { return info.param.name; });

// The worked loans and the edge cases, in one script through the whole program: the numbers
// read by this host's C library, computed and written exactly as on every other host.
TEST(loan_windows_process, prints_the_known_figures) {
    std::string script;
    std::string expected = titles;
    std::string reports;
    for (const worked::loan_case& c : worked::loans) {
        script += std::string(script.empty() ? "" : "y\n") + c.typed + "\n";
        expected += cycle(c.payment, c.interest, c.total);
        for (int i = 0; i < c.overflow_reports; ++i) {
            reports += "pow: OVERFLOW error\r\n";
        }
    }
    const run_result r = run_loan(script);
    EXPECT_EQ(r.out, with_cr_lf(expected));
    EXPECT_EQ(r.errors, reports);
    EXPECT_EQ(r.status, 0U);
}

TEST(loan_windows_process, power_overflow_is_reported_twice_on_standard_error) {
    const run_result r = run_loan("10000 12 8000 12\n");
    EXPECT_EQ(r.out, with_cr_lf(titles + cycle("100.000", "9589991.000", "9599991.000")));
    EXPECT_EQ(r.errors, "pow: OVERFLOW error\r\npow: OVERFLOW error\r\n");
    EXPECT_EQ(r.status, 0U);
}

struct failing_output {
    const char* name;
    output_to target;
    const char* reason;
};

void PrintTo(const failing_output& f, std::ostream* os) {
    *os << f.name;
}

class loan_windows_output : public testing::TestWithParam<failing_output> {};

TEST_P(loan_windows_output, a_failed_write_is_named_and_ends_with_status_1) {
    // Every continue key is y, so only the failed write can end this run.
    const run_result r = run_loan(std::string(100000, 'y'), GetParam().target);
    EXPECT_EQ(r.errors, with_cr_lf(write_failure(GetParam().reason)));
    EXPECT_EQ(r.status, 1U);
}

// Windows names the error of a write into a pipe whose reader has gone ERROR_NO_DATA, which
// Microsoft's C runtime reports as EPIPE and Wine's as EINVAL.
bool running_under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

const char* const broken_pipe_reason = running_under_wine() ? "Invalid argument" : "Broken pipe";

INSTANTIATE_TEST_SUITE_P(
    failures, loan_windows_output,
    testing::Values(failing_output{"no_output", output_to::nothing, "Bad file descriptor"},
                    failing_output{"pipe_without_reader", output_to::pipe_without_reader,
                                   broken_pipe_reason}),
    [](const testing::TestParamInfo<failing_output>& info) { return info.param.name; });

struct failing_input {
    const char* name;
    input_from source;
    const char* reason;
};

void PrintTo(const failing_input& f, std::ostream* os) {
    *os << f.name;
}

class loan_windows_input : public testing::TestWithParam<failing_input> {};

// The cycle's report still comes from the start values, then the failure instead of the key.
TEST_P(loan_windows_input, a_failed_read_is_named_after_the_report_and_ends_with_status_1) {
    const run_result r = run_loan("", output_to::pipe, GetParam().source);
    EXPECT_EQ(r.out, with_cr_lf(titles + row_one));
    EXPECT_EQ(r.errors, with_cr_lf(read_failure(GetParam().reason)));
    EXPECT_EQ(r.status, 1U);
}

INSTANTIATE_TEST_SUITE_P(
    failures, loan_windows_input,
    testing::Values(failing_input{"no_input", input_from::nothing, "Bad file descriptor"},
                    failing_input{"unreadable", input_from::unreadable, "Bad file descriptor"}),
    [](const testing::TestParamInfo<failing_input>& info) { return info.param.name; });

// Far more output than the pipe holds: each write waits for room, and nothing is lost.
TEST(loan_windows_process, non_blocking_output_is_waited_for) {
    std::string script;
    std::string written = titles;
    for (int loan = 1; loan <= 1000; ++loan) {
        script += loan < 1000 ? "100000 5 30 12 y\n" : "100000 5 30 12 n\n";
        written += row_two;
    }
    const std::string expected = with_cr_lf(written);
    const run_result r = run_loan(script, output_to::late_non_blocking_pipe);
    EXPECT_EQ(r.out.size(), expected.size());
    EXPECT_TRUE(r.out == expected);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0U);
}

TEST(loan_windows_process, non_blocking_input_is_waited_for) {
    const run_result r =
        run_loan("100000 5 30 12 n", output_to::pipe, input_from::late_non_blocking_pipe);
    EXPECT_EQ(r.out, with_cr_lf(titles + row_two));
    EXPECT_EQ(r.status, 0U);
}

// The command line: each argument vector with the stream it answers on, the whole text there
// (nothing on the other) and the status. The input holds a whole loan, so a dialogue that ran
// where it should not would show on standard output.
struct argument_case {
    const char* name;
    std::vector<std::string> arguments;
    bool on_standard_output;
    std::string text;  // with line feeds, written as CR LF
    DWORD status;
};

void PrintTo(const argument_case& c, std::ostream* os) {
    *os << c.name;
}

class loan_windows_arguments : public testing::TestWithParam<argument_case> {};

TEST_P(loan_windows_arguments, answer_on_their_stream_with_their_status) {
    const argument_case& c = GetParam();
    const run_result r =
        run_loan("10000 8 10 12 n\n", output_to::pipe, input_from::pipe, c.arguments);
    EXPECT_EQ(r.out, c.on_standard_output ? with_cr_lf(c.text) : "");
    EXPECT_EQ(r.errors, c.on_standard_output ? "" : with_cr_lf(c.text));
    EXPECT_EQ(r.status, c.status);
}

// The report of the terms 10000 8 10 12, alone.
const std::string the_terms_report_alone = report("121.328", "4559.307", "14559.307");

std::string refusal(const std::string& shown) {
    return "loan: unexpected argument '" + shown + "'\n" + windows_usage;
}

INSTANTIATE_TEST_SUITE_P(
    command_line, loan_windows_arguments,
    testing::Values(
        argument_case{"help", {"--help"}, true, windows_help, 0},
        argument_case{"h", {"-h"}, true, windows_help, 0},
        argument_case{"slash_question_mark", {"/?"}, true, windows_help, 0},
        argument_case{"version", {"--version"}, true, version_line, 0},
        argument_case{"V", {"-V"}, true, version_line, 0},
        argument_case{
            "double_dash_then_slash_question_mark", {"--", "/?"}, false, refusal("/?"), 2},
        argument_case{"terms", {"10000", "8", "10", "12"}, true, the_terms_report_alone, 0},
        argument_case{"unknown_option", {"-x"}, false, refusal("-x"), 2},
        argument_case{"empty", {""}, false, refusal(""), 2},
        argument_case{"blank", {"a b"}, false, refusal("a b"), 2},
        argument_case{
            "quotes_and_backslashes", {"C:\\x\\ \"y\""}, false, refusal("C:\\\\x\\\\ \"y\""), 2},
        // A title change, a bell and a screen clear stay text, and so does a line end.
        argument_case{"terminal_escapes",
                      {"\x1b]0;title\x07\x1b[2J\n"},
                      false,
                      refusal("\\x1b]0;title\\x07\\x1b[2J\\n"),
                      2}),
    [](const testing::TestParamInfo<argument_case>& info) { return info.param.name; });

TEST(loan_windows_process, double_dash_alone_is_the_dialogue) {
    const run_result r = run_loan("10000 8 10 12 n\n", output_to::pipe, input_from::pipe, {"--"});
    EXPECT_EQ(r.out, with_cr_lf(titles + row_one));
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0U);
}

class loan_windows_help_output : public testing::TestWithParam<failing_output> {};

TEST_P(loan_windows_help_output, a_failed_write_of_the_help_is_named_and_ends_with_status_1) {
    const run_result r = run_loan("", GetParam().target, input_from::pipe, {"--help"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.errors, with_cr_lf(write_failure(GetParam().reason)));
    EXPECT_EQ(r.status, 1U);
}

INSTANTIATE_TEST_SUITE_P(
    failures, loan_windows_help_output,
    testing::Values(failing_output{"no_output", output_to::nothing, "Bad file descriptor"},
                    failing_output{"pipe_without_reader", output_to::pipe_without_reader,
                                   broken_pipe_reason}),
    [](const testing::TestParamInfo<failing_output>& info) { return info.param.name; });

}  // namespace
