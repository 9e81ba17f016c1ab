// Runs the built executable as a process, standard input from a file, with no controlling
// terminal, and checks what it writes and how it ends.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

run_result run_loan(const std::string& input) {
    char dir_template[] = "/tmp/loan-test-XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string in_path = dir + "/in", out_path = dir + "/out", err_path = dir + "/err";
    std::ofstream(in_path, std::ios::binary) << input;

    const pid_t child = fork();
    if (child == 0) {
        setsid();  // no controlling terminal, so the key echo goes nowhere
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execl(LOAN_EXECUTABLE, "loan", static_cast<char*>(nullptr));
        _exit(127);
    }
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

}  // namespace
