// Runs the built executable with a script as its standard input and a pseudo-terminal as its
// controlling terminal and standard output: each answer read from the script is echoed on the
// terminal as a typed key would be. Every wait is bounded.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "support/dialogue_text.h"
#include "support/exec_loan.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct screen_and_status {
    std::string screen;
    int status = -1;  // the exit status, or -1 when it did not end in time
};

// Runs the program on `script` and collects what the terminal shows until it ends.
screen_and_status run_script_at_a_terminal(const std::string& script) {
    char dir_template[] = "/tmp/loan-script-XXXXXX";
    const std::string in_path = std::string(mkdtemp(dir_template)) + "/in";
    std::ofstream(in_path, std::ios::binary) << script;
    screen_and_status result;
    int master = -1;
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty: " << std::strerror(errno);
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        if (login_tty(terminal) != 0) {
            _exit(126);
        }
        const int in = open(in_path.c_str(), O_RDONLY);
        dup2(in, 0);
        close(in);
        exec_loan();
    }
    close(terminal);
    const auto deadline = clock_type::now() + std::chrono::seconds(10);
    int wait_status = 0;
    bool ended = false;
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 10) == 1) {
            char buffer[4096];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0) {
                result.screen.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
        }
        if (ended || clock_type::now() >= deadline) {
            break;  // after the end, once nothing more comes
        }
        ended = waitpid(child, &wait_status, WNOHANG) == child;
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    } else if (WIFEXITED(wait_status)) {
        result.status = WEXITSTATUS(wait_status);
    }
    close(master);
    std::remove(in_path.c_str());
    rmdir(in_path.substr(0, in_path.rfind('/')).c_str());
    return result;
}

// The screen of the titles and of a cycle whose terms come from the script: the prompts run
// together, as the terminal shows no typed numbers, and the line ends come out as CR LF.
const std::string shown_titles = with_cr_lf(titles);
// The first and third worked loans: 10000, 8, 10, 12 and 5000, 12, 2, 4.
const std::string loan_one = with_cr_lf(default_cycle);
const std::string loan_three = with_cr_lf(cycle("712.282", "698.255", "5698.255"));

struct script_case {
    const char* name;
    std::string script;
    std::string screen;
};

void PrintTo(const script_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_script : public testing::TestWithParam<script_case> {};

TEST_P(terminal_script, echoes_each_answer_on_the_terminal) {
    const screen_and_status r = run_script_at_a_terminal(GetParam().script);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.screen, GetParam().screen);
}

// A NUL answer is a key like any other than y: shown in caret notation (0 + 64 is @), and the
// end. At the end of the input there is no key, and nothing is echoed.
INSTANTIATE_TEST_SUITE_P(
    scripts, terminal_script,
    testing::Values(script_case{"y_then_n", "10000 8 10 12\ny\n5000 12 2 4\nn\n",
                                shown_titles + loan_one + "y" + loan_three + "n"},
                    script_case{"nul",
                                "10000 8 10 12\ny\n5000 12 2 4\n" + std::string(1, '\0') + "y\n",
                                shown_titles + loan_one + "y" + loan_three + "^@"},
                    script_case{"escape", "10000 8 10 12\n\x1b[A", shown_titles + loan_one + "^["},
                    script_case{"end_of_input", "10000 8 10 12\n", shown_titles + loan_one},
                    script_case{"end_of_input_after_y", "10000 8 10 12\ny\n5000 12 2 4\n",
                                shown_titles + loan_one + "y" + loan_three},
                    script_case{"empty", "", shown_titles + loan_one}),
    [](const testing::TestParamInfo<script_case>& info) { return info.param.name; });

}  // namespace
