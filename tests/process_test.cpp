// Runs the built executable as a process, standard input from a file, with no controlling
// terminal, and checks what it writes and how it ends.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command_line_text.h"
#include "dialogue_text.h"
#include "exec_loan.h"

namespace {

struct run_result {
    std::string out;
    std::string errors;
    int status;  // exit status, or 128 + signal number
};

std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

enum class output_to { file, full_device, closed, ignored_broken_pipe };
enum class input_from { file, pipe, directory, closed };

// A temporary folder for one run, removed with what is in it: the file `in` holding the input,
// and `out` and `err` for what the program writes.
struct run_folder {
    explicit run_folder(const std::string& input) { std::ofstream(in, std::ios::binary) << input; }
    ~run_folder() {
        for (const std::string& path : {in, out, err}) {
            std::remove(path.c_str());
        }
        rmdir(dir.c_str());
    }
    run_folder(const run_folder&) = delete;
    run_folder& operator=(const run_folder&) = delete;

    static std::string make_folder() {
        char dir_template[] = "/tmp/loan-test-XXXXXX";
        return mkdtemp(dir_template);
    }

    const std::string dir = make_folder();
    const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
};

// The write end of a pipe whose read end is closed already, or -1.
int pipe_without_reader() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        return -1;
    }
    close(ends[0]);  // nobody will ever read it
    return ends[1];
}

// A pipe that a writer process of its own fills with the input, so any size fits.
struct fed_pipe {
    int read_end = -1;
    pid_t writer = -1;
};

fed_pipe pipe_fed_with(const std::string& input) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t writer = fork();
    if (writer == 0) {
        close(ends[0]);
        std::size_t sent = 0;
        while (sent < input.size()) {
            const ssize_t n = write(ends[1], input.data() + sent, input.size() - sent);
            if (n <= 0) {
                _exit(1);
            }
            sent += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(ends[1]);
    return {ends[0], writer};
}

// Where the program's standard input and output come from and go to in one run; the
// descriptors are the test's pipe ends for them, -1 where none is used.
struct stream_plan {
    output_to target;
    input_from source;
    int input_pipe = -1;
    int broken_pipe = -1;
};

// In the child: standard input as planned; start_loan closes a closed one last.
void redirect_input(const stream_plan& plan, const run_folder& files) {
    switch (plan.source) {
        case input_from::file:
            dup2(open(files.in.c_str(), O_RDONLY), 0);
            break;
        case input_from::pipe:
            dup2(plan.input_pipe, 0);
            break;
        case input_from::directory:
            dup2(open(files.dir.c_str(), O_RDONLY | O_DIRECTORY), 0);
            break;
        case input_from::closed:
            break;
    }
}

// In the child: standard output as planned.
void redirect_output(const stream_plan& plan, const run_folder& files) {
    switch (plan.target) {
        case output_to::file:
            dup2(open(files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            break;
        case output_to::full_device:
            dup2(open("/dev/full", O_WRONLY), 1);
            break;
        case output_to::closed:
            close(1);
            break;
        case output_to::ignored_broken_pipe:
            signal(SIGPIPE, SIG_IGN);  // an ignored signal stays ignored across exec
            dup2(plan.broken_pipe, 1);
            break;
    }
}

// Starts the program in a session of its own, with no controlling terminal, so that the key
// echo goes nowhere: standard error to the file `err`, the other streams as planned, and
// `address_space`, when not 0, the limit of its virtual memory in bytes.
pid_t start_loan(const stream_plan& plan, const run_folder& files, rlim_t address_space,
                 const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    setsid();
    const int err = open(files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err != 2) {
        dup2(err, 2);
        close(err);
    }
    redirect_input(plan, files);
    redirect_output(plan, files);
    if (plan.source == input_from::closed) {
        close(0);  // closed last, so that no other descriptor takes its place
    }
    if (address_space != 0) {
        const rlimit limit{address_space, address_space};
        setrlimit(RLIMIT_AS, &limit);
    }
    exec_loan(arguments);
}

// The exit status in a wait status, or 128 + the number of the signal that ended the process.
int exit_status(int wait_status) {
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Waits for the program to end, then ends the writer of its input pipe, if any, in case the
// program ended before reading everything. Gives the program's exit status.
int wait_for_end(pid_t child, pid_t writer) {
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    if (writer > 0) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
    return exit_status(wait_status);
}

// Runs the program on `input` with its streams as asked and collects what it writes on each.
run_result run_loan(const std::string& input, output_to target = output_to::file,
                    input_from source = input_from::file, rlim_t address_space = 0,
                    const std::vector<std::string>& arguments = {}) {
    const run_folder files(input);
    stream_plan plan{target, source};
    if (target == output_to::ignored_broken_pipe) {
        plan.broken_pipe = pipe_without_reader();
    }
    fed_pipe feed;
    if (source == input_from::pipe) {
        feed = pipe_fed_with(input);
        plan.input_pipe = feed.read_end;
    }
    const pid_t child = start_loan(plan, files, address_space, arguments);
    close(plan.broken_pipe);
    close(plan.input_pipe);
    const int status = wait_for_end(child, feed.writer);
    return {slurp(files.out), slurp(files.err), status};
}

const std::string first_cycle = titles + default_cycle;

TEST(loan_process, one_cycle_from_a_file) {
    const run_result r = run_loan("10000\n8\n10\n12\n");
    EXPECT_EQ(r.out, first_cycle);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0);
}

TEST(loan_process, empty_input_uses_the_start_values_and_ends) {
    const run_result r = run_loan("");
    EXPECT_EQ(r.out, first_cycle);
    EXPECT_EQ(r.status, 0);
}

TEST(loan_process, power_overflow_is_reported_twice_on_standard_error) {
    const run_result r = run_loan("10000 12 8000 12\n");
    EXPECT_EQ(r.errors, "pow: OVERFLOW error\npow: OVERFLOW error\n");
    EXPECT_NE(r.out.find(report("100.000", "9589991.000", "9599991.000")), std::string::npos);
    EXPECT_EQ(r.status, 0);
}

struct failing_output {
    const char* name;
    output_to target;
    const char* reason;
};

void PrintTo(const failing_output& f, std::ostream* os) {
    *os << f.name;
}

class loan_process_output : public testing::TestWithParam<failing_output> {};

TEST_P(loan_process_output, a_failed_write_is_named_and_ends_with_status_1) {
    const run_result r = run_loan("", GetParam().target);
    EXPECT_EQ(r.errors, write_failure(GetParam().reason));
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    failures, loan_process_output,
    testing::Values(failing_output{"full_disk", output_to::full_device, "No space left on device"},
                    failing_output{"closed", output_to::closed, "Bad file descriptor"},
                    failing_output{"broken_pipe", output_to::ignored_broken_pipe, "Broken pipe"}),
    [](const testing::TestParamInfo<failing_output>& info) { return info.param.name; });

TEST(loan_process, output_failing_mid_session_stops_the_cycles) {
    // Every continue key is y, so only the failed write can end this run.
    const run_result r = run_loan(std::string(100000, 'y'), output_to::full_device);
    EXPECT_EQ(r.errors, write_failure("No space left on device"));
    EXPECT_EQ(r.status, 1);
}

// The command line: each argument vector with the stream it answers on, the whole text there
// (nothing on the other) and the status. The input holds a whole loan, so a dialogue that ran
// where it should not would show on standard output.
struct argument_case {
    const char* name;
    std::vector<std::string> arguments;
    bool on_standard_output;
    std::string text;
    int status;
};

void PrintTo(const argument_case& c, std::ostream* os) {
    *os << c.name;
}

class loan_process_arguments : public testing::TestWithParam<argument_case> {};

TEST_P(loan_process_arguments, answer_on_their_stream_with_their_status) {
    const argument_case& c = GetParam();
    const run_result r =
        run_loan("10000 8 10 12 n\n", output_to::file, input_from::file, 0, c.arguments);
    EXPECT_EQ(r.out, c.on_standard_output ? c.text : "");
    EXPECT_EQ(r.errors, c.on_standard_output ? "" : c.text);
    EXPECT_EQ(r.status, c.status);
}

// The report of the terms 10000 8 10 12, alone.
const std::string the_terms_report_alone = report("121.328", "4559.307", "14559.307");

std::string refusal(const std::string& shown) {
    return "loan: unexpected argument '" + shown + "'\n" + posix_usage;
}

INSTANTIATE_TEST_SUITE_P(
    command_line, loan_process_arguments,
    testing::Values(
        argument_case{"help", {"--help"}, true, posix_help, 0},
        argument_case{"h", {"-h"}, true, posix_help, 0},
        argument_case{"version", {"--version"}, true, version_line, 0},
        argument_case{"V", {"-V"}, true, version_line, 0},
        argument_case{"help_before_terms", {"-h", "10000"}, true, posix_help, 0},
        argument_case{"double_dash_alone", {"--"}, true, first_cycle, 0},
        argument_case{"double_dash_then_help", {"--", "--help"}, false, refusal("--help"), 2},
        argument_case{"terms", {"10000", "8", "10", "12"}, true, the_terms_report_alone, 0},
        argument_case{"unknown_option", {"-x"}, false, refusal("-x"), 2},
        argument_case{"terms_before_help", {"10000", "--help"}, true, posix_help, 0},
        argument_case{"empty", {""}, false, refusal(""), 2},
        argument_case{"blank", {"a b"}, false, refusal("a b"), 2},
        argument_case{"slash_question_mark", {"/?"}, false, refusal("/?"), 2},
        // A title change, a bell and a screen clear stay text, and so does a line end.
        argument_case{"terminal_escapes",
                      {"\x1b]0;title\x07\x1b[2J\n"},
                      false,
                      refusal("\\x1b]0;title\\x07\\x1b[2J\\n"),
                      2},
        argument_case{"utf8", {"\xc3\xa9"}, false, refusal("\\xc3\\xa9"), 2}),
    [](const testing::TestParamInfo<argument_case>& info) { return info.param.name; });

struct failing_help {
    const char* name;
    std::vector<std::string> arguments;
    output_to target;
    const char* reason;
};

void PrintTo(const failing_help& f, std::ostream* os) {
    *os << f.name;
}

class loan_process_help_output : public testing::TestWithParam<failing_help> {};

TEST_P(loan_process_help_output, a_failed_write_is_named_and_ends_with_status_1) {
    const run_result r = run_loan("", GetParam().target, input_from::file, 0, GetParam().arguments);
    EXPECT_EQ(r.errors, write_failure(GetParam().reason));
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    failures, loan_process_help_output,
    testing::Values(
        failing_help{
            "help_full_disk", {"--help"}, output_to::full_device, "No space left on device"},
        failing_help{
            "version_full_disk", {"-V"}, output_to::full_device, "No space left on device"},
        failing_help{"help_closed", {"-h"}, output_to::closed, "Bad file descriptor"},
        failing_help{
            "help_broken_pipe", {"--help"}, output_to::ignored_broken_pipe, "Broken pipe"}),
    [](const testing::TestParamInfo<failing_help>& info) { return info.param.name; });

TEST(loan_process, a_reader_that_goes_away_ends_the_program) {
    const run_folder files(std::string(100000, 'y'));
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        signal(SIGPIPE, SIG_DFL);
        dup2(open(files.in.c_str(), O_RDONLY), 0);
        dup2(output[1], 1);
        close(output[0]);
        exec_loan();
    }
    close(output[1]);
    char buffer[1000];
    std::size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = read(output[0], buffer + got, sizeof buffer - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
}

// Input that no user would type still ends in a normal report and status 0.
std::string random_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245U + 12345U;  // a fixed sequence, the same on every run
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST(loan_process, hostile_input_ends_in_a_report) {
    const std::string megabytes(3 << 20, '7');
    for (const std::string& input : std::vector<std::string>{
             megabytes, std::string(3 << 20, '-'), std::string(3 << 20, ' '),
             std::string(3 << 20, '\0'), std::string(1 << 20, '\xff'), "0." + megabytes,
             "1e" + megabytes, "nan inf -inf 12", "0x1p3 0x1P-2 0xg 0x",
             "1e99999 -1e99999 1e-99999", "-.e+5 .5. ++5 - - -", random_bytes(1 << 20)}) {
        const run_result r = run_loan(input);
        EXPECT_EQ(r.status, 0) << "input starting " << input.substr(0, 20);
        EXPECT_NE(r.out.find(continue_prompt), std::string::npos);
    }
}

int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// The first and third worked loans: 10000, 8, 10, 12 and 5000, 12, 2, 4.
const std::string two_loans = titles + default_cycle + cycle("712.282", "698.255", "5698.255");

const std::string two_loans_reversed =
    titles + cycle("712.282", "698.255", "5698.255") + default_cycle;

struct script_case {
    const char* name;
    input_from source;
    std::string input;
};

void PrintTo(const script_case& c, std::ostream* os) {
    *os << c.name;
}

class loan_process_script : public testing::TestWithParam<script_case> {};

// The key is the byte after the character at which the last number stopped.
TEST_P(loan_process_script, every_key_is_taken_in_its_place) {
    const run_result r = run_loan(GetParam().input, output_to::file, GetParam().source);
    EXPECT_EQ(r.out, two_loans);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0);
}

std::vector<script_case> script_cases() {
    std::vector<script_case> cases;
    for (const auto& [name, source] :
         {std::pair{"file", input_from::file}, std::pair{"pipe", input_from::pipe}}) {
        const std::string lines = "10000\n8\n10\n12\ny\n5000\n12\n2\n4\nn\n";
        cases.push_back({name, source, lines});
        cases.push_back({name, source, "10000 8 10 12 y 5000 12 2 4 n\n"});
        // Scripts written on other systems or by hand: blanks, tabs, carriage returns and line
        // ends before an answer are passed over, and so is a byte-order mark at the start.
        const std::string byte_order_mark = "\xef\xbb\xbf";
        for (const std::string& shape : {
                 std::string("10000\r\n8\r\n10\r\n12\r\ny\r\n5000\r\n12\r\n2\r\n4\r\nn\r\n"),
                 std::string("10000 \n8 \n10 \n12 \ny \n5000 \n12 \n2 \n4 \nn \n"),
                 std::string("10000\n8\n10\n12\n\ny\n\n5000\n12\n2\n4\n\nn\n"),
                 std::string("10000\t8\t10\t12\t\ty\t5000\t12\t2\t4\tn"),
                 byte_order_mark + lines,
                 byte_order_mark + "10000 \r\n8\t\r\n\r\n10\n12 \r\n\t \r\ny\r\n\r\n5000\r\n"
                                   "12\r\n2\r\n4 \t\r\n\r\nn\r\n",
             }) {
            cases.push_back({name, source, shape});
        }
        // Blanks in front put the line end after 12, and the y after it, on every position
        // from 4090 to 4101: across the end of the first 4096-byte buffer.
        for (std::size_t blanks = 4077; blanks <= 4088; ++blanks) {
            cases.push_back({name, source, std::string(blanks, ' ') + lines});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(scripts, loan_process_script, testing::ValuesIn(script_cases()),
                         [](const testing::TestParamInfo<script_case>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

// A first byte 0xEF that does not begin a whole byte-order mark stays: every number read
// fails on it, so the loans keep the start values, and each answer is the next byte after it
// that is not white space.
TEST(loan_process, the_start_of_a_mark_cut_short_stays_in_the_input) {
    const std::pair<std::string, std::string> scripts[] = {
        {"\xefyn", titles + default_cycle + default_cycle},  // y then n
        {"\xef\xbbyn", titles + default_cycle},              // 0xBB is the first answer
        {"\xef\xbc\x91", titles + default_cycle},            // U+FF11, a full-width digit one
    };
    for (const input_from source : {input_from::file, input_from::pipe}) {
        for (const auto& [script, expected] : scripts) {
            const run_result r = run_loan(script, output_to::file, source);
            EXPECT_EQ(r.out, expected) << testing::PrintToString(script);
            EXPECT_EQ(r.status, 0);
        }
    }
}

// Runs the program on `script` with descriptor `fd` (standard output or error) on a pipe of one
// page left non-blocking, the other one on /dev/null, and reads that pipe slowly: only when it
// is full, that is when it holds more than a page less `write_size`, the size of each write
// the program makes there, or when the program has closed it. So the program meets it full
// again and again. Gives what came through the pipe and the exit status. Every wait is
// bounded.
std::pair<std::string, int> read_slowly(const std::string& script, int fd, int write_size) {
    const run_folder files(script);
    std::string got;
    int status = -1;
    int output[2];
    // The flag belongs to the open pipe, which the program's descriptor shares.
    if (pipe(output) != 0 ||
        fcntl(output[1], F_SETFL, fcntl(output[1], F_GETFL) | O_NONBLOCK) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {got, status};
    }
    const int capacity = fcntl(output[0], F_SETPIPE_SZ, 4096);
    EXPECT_GT(capacity, write_size);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(open(files.in.c_str(), O_RDONLY), 0);
        dup2(open("/dev/null", O_WRONLY), 3 - fd);
        dup2(output[1], fd);
        close(output[0]);
        close(output[1]);
        exec_loan();
    }
    close(output[1]);
    int waits_left = 100000;
    for (;;) {
        for (; waits_left > 0; --waits_left) {
            int waiting = 0;
            pollfd ready{output[0], POLLIN, 0};
            poll(&ready, 1, 0);
            if ((ready.revents & POLLHUP) != 0 ||
                (ioctl(output[0], FIONREAD, &waiting) == 0 && waiting > capacity - write_size)) {
                break;
            }
            usleep(300);
        }
        if (waits_left == 0) {
            ADD_FAILURE() << "the pipe neither filled up nor closed; got " << got.size();
            kill(child, SIGKILL);
            break;
        }
        std::string buffer(static_cast<std::size_t>(capacity), '\0');
        const ssize_t n = read(output[0], buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        got.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(output[0]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    status = exit_status(wait_status);
    return {got, status};
}

// Standard output is a pipe left non-blocking, read slowly: the program waits for room in it
// whenever it is full, and every byte arrives. Fully buffered, it writes a buffer of 8192
// bytes at a time, which fills the page whole.
TEST(loan_process, a_slow_reader_of_a_non_blocking_pipe_gets_the_whole_output) {
    std::string script;
    std::string expected = titles;
    for (int loan = 1; loan <= 600; ++loan) {
        script += loan % 2 == 1 ? "10000 8 10 12\n" : "5000 12 2 4\n";
        script += loan < 600 ? "y\n" : "n\n";
        expected += loan % 2 == 1 ? default_cycle : cycle("712.282", "698.255", "5698.255");
    }
    const auto [got, status] = read_slowly(script, 1, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

// The same for standard error, which is unbuffered: each power report is one write.
TEST(loan_process, a_slow_reader_of_a_non_blocking_error_pipe_gets_every_report) {
    const std::string report = "pow: OVERFLOW error\n";  // twice for each loan
    std::string script;
    std::string expected;
    for (int loan = 1; loan <= 1000; ++loan) {
        script += loan < 1000 ? "10000 12 8000 12 y\n" : "10000 12 8000 12 n\n";
        expected += report + report;
    }
    const auto [got, status] = read_slowly(script, 2, static_cast<int>(report.size()));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

// Standard output is a stream socket left non-blocking, with a small send buffer, read slowly:
// a socket says it has room before all of a write fits, so the program meets it full often,
// and still every byte arrives.
TEST(loan_process, a_slow_reader_of_a_non_blocking_socket_gets_the_whole_output) {
    std::string script;
    std::string expected = titles;
    for (int loan = 1; loan <= 300; ++loan) {
        script += loan % 2 == 1 ? "10000 8 10 12\n" : "5000 12 2 4\n";
        script += loan < 300 ? "y\n" : "n\n";
        expected += loan % 2 == 1 ? default_cycle : cycle("712.282", "698.255", "5698.255");
    }
    const run_folder files(script);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const int small = 4096;
    setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(open(files.in.c_str(), O_RDONLY), 0);
        dup2(ends[1], 1);
        dup2(open("/dev/null", O_WRONLY), 2);
        exec_loan();
    }
    close(ends[1]);
    std::string got;
    for (;;) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1) {
            ADD_FAILURE() << "no output for 10 s; got " << got.size();
            kill(child, SIGKILL);
            break;
        }
        usleep(200);  // slowly, so that the program fills the socket
        char buffer[1024];
        const ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    close(ends[0]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    EXPECT_EQ(exit_status(wait_status), 0);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

TEST(loan_process, a_script_of_two_thousand_loans_runs_them_all) {
    std::string script;
    for (int loan = 1; loan <= 2000; ++loan) {
        script += loan % 2 == 1 ? "10000 8 10 12\n" : "5000 12 2 4\n";
        script += loan < 2000 ? "y\n" : "n\n";
    }
    for (const input_from source : {input_from::file, input_from::pipe}) {
        const run_result r = run_loan(script, output_to::file, source);
        EXPECT_EQ(count(r.out, continue_prompt), 2000);
        EXPECT_EQ(count(r.out, payment_line("121.328")), 1000);
        EXPECT_EQ(count(r.out, payment_line("712.282")), 1000);
        EXPECT_EQ(r.status, 0);
    }
}

TEST(loan_process, ten_thousand_ys_give_ten_thousand_reports) {
    // Every read fails on the first y, which stays; each cycle's key is the next y, and the
    // last cycle finds the end of the input after the one that stays.
    for (const input_from source : {input_from::file, input_from::pipe}) {
        const run_result r = run_loan(std::string(10000, 'y'), output_to::file, source);
        EXPECT_EQ(count(r.out, payment_line("121.328")), 10000);
        EXPECT_EQ(r.status, 0);
    }
}

// Numbers of many millions of digits are read in a few bytes of memory: leading zeros and the
// digits past the few that can change the nearest float are counted, not kept.
TEST(loan_process, numbers_of_millions_of_digits_are_read_in_little_memory) {
    if (!std::string(LOAN_EMULATOR).empty()) {
        GTEST_SKIP() << "the emulator itself needs more address space";
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space";
#endif
    // 5000, 12, 2, 4 and then 10000, 8, 10, 12, each amount in some 20 million digits (10000
    // and a 1 after 20 million zeros, 11.999... with 20 million nines, both nearest to the
    // whole number): the worked loans 712.282, 698.255, 5698.255 and 121.328, 4559.307,
    // 14559.307.
    const std::string zeros(20'000'000, '0');
    const std::string input = zeros + "5000 12 2 4\ny" + zeros + "10000." + zeros + "1 8 10 " +
                              zeros + "11." + std::string(20'000'000, '9') + "\nn";
    const run_result r = run_loan(input, output_to::file, input_from::file, 16 << 20);
    EXPECT_EQ(r.out, two_loans_reversed);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0);
}

struct unreadable_input {
    const char* name;
    input_from source;
    const char* reason;
};

void PrintTo(const unreadable_input& u, std::ostream* os) {
    *os << u.name;
}

class loan_process_input : public testing::TestWithParam<unreadable_input> {};

TEST_P(loan_process_input, a_failed_read_is_named_after_the_report_and_ends_with_status_1) {
    const run_result r = run_loan("", output_to::file, GetParam().source);
    EXPECT_EQ(r.out, first_cycle);
    EXPECT_EQ(r.errors, read_failure(GetParam().reason));
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    failures, loan_process_input,
    testing::Values(unreadable_input{"directory", input_from::directory, "Is a directory"},
                    unreadable_input{"closed", input_from::closed, "Bad file descriptor"}),
    [](const testing::TestParamInfo<unreadable_input>& info) { return info.param.name; });

}  // namespace
