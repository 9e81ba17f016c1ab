// Runs the built executable as a process, standard input from a file, with no controlling
// terminal, and checks what it writes and how it ends.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

run_result run_loan(const std::string& input, output_to target = output_to::file) {
    char dir_template[] = "/tmp/loan-test-XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string in_path = dir + "/in", out_path = dir + "/out", err_path = dir + "/err";
    std::ofstream(in_path, std::ios::binary) << input;

    int broken_pipe[2] = {-1, -1};
    if (target == output_to::ignored_broken_pipe && pipe(broken_pipe) == 0) {
        close(broken_pipe[0]);  // nobody will ever read it
    }

    const pid_t child = fork();
    if (child == 0) {
        setsid();  // no controlling terminal, so the key echo goes nowhere
        const int in = open(in_path.c_str(), O_RDONLY);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(err, 2);
        switch (target) {
            case output_to::file:
                dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
                break;
            case output_to::full_device:
                dup2(open("/dev/full", O_WRONLY), 1);
                break;
            case output_to::closed:
                close(1);
                break;
            case output_to::ignored_broken_pipe:
                signal(SIGPIPE, SIG_IGN);  // an ignored signal stays ignored across exec
                dup2(broken_pipe[1], 1);
                break;
        }
        exec_loan();
    }
    close(broken_pipe[1]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);

    run_result result{
        slurp(out_path), slurp(err_path),
        WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status)};
    for (const std::string& path : {in_path, out_path, err_path}) {
        std::remove(path.c_str());
    }
    rmdir(dir.c_str());
    return result;
}

const char* const first_cycle =
    "Program to calculate bank loan compound interest\n"
    "*****By Tarbrook*****\n"
    "\nInput amount of bank loan to borrow: "
    "Input interest rate in percent: "
    "Input number of years to settle: "
    "Input number of payment (usually 12) each year: "
    "Amount for each payment is 121.328 \n"
    "Total amount of interest that you will pay is 4559.307 \n"
    "Total amount that you will finally spend is 14559.307 \n"
    "Continue or not (y/n): ";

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
    EXPECT_NE(r.out.find("Amount for each payment is 100.000 \n"
                         "Total amount of interest that you will pay is 9589991.000 \n"
                         "Total amount that you will finally spend is 9599991.000 \n"),
              std::string::npos);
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
    EXPECT_EQ(r.errors, std::string("loan: cannot write output: ") + GetParam().reason + "\n");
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
    EXPECT_EQ(r.errors, "loan: cannot write output: No space left on device\n");
    EXPECT_EQ(r.status, 1);
}

TEST(loan_process, a_reader_that_goes_away_ends_the_program) {
    char dir_template[] = "/tmp/loan-test-XXXXXX";
    const std::string in_path = std::string(mkdtemp(dir_template)) + "/in";
    std::ofstream(in_path, std::ios::binary) << std::string(100000, 'y');
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        signal(SIGPIPE, SIG_DFL);
        dup2(open(in_path.c_str(), O_RDONLY), 0);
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
    std::remove(in_path.c_str());
    rmdir(in_path.substr(0, in_path.rfind('/')).c_str());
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
        EXPECT_NE(r.out.find("Continue or not (y/n): "), std::string::npos);
    }
}

}  // namespace
