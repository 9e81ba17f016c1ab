// Runs the built executable at a real terminal (a pseudo-terminal), types as a user would and
// compares what the screen shows. Every wait is bounded, so a hung program fails the test.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "exec_loan.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

constexpr auto patience = 10s;

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program on a pseudo-terminal of its own, as its controlling terminal. The test keeps
// the terminal's other end open, so its settings can be read after the program has ended.
class terminal_session {
  public:
    // With `output_file`, standard output goes there instead of to the terminal.
    explicit terminal_session(const std::optional<std::string>& output_file = std::nullopt) {
        if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        tcgetattr(terminal_, &initial_);
        child_ = fork();
        if (child_ == 0) {
            close(master_);
            const int terminal = dup(terminal_);
            if (login_tty(terminal) != 0) {
                _exit(126);
            }
            if (output_file) {
                const int out = open(output_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(out, 1);
                close(out);
            }
            close(terminal_);
            exec_loan();
        }
    }

    ~terminal_session() {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(master_);
        close(terminal_);
    }
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads the screen until it shows `text` for the `count`-th time.
    bool wait_for(const std::string& text, int count = 1) {
        const auto deadline = clock_type::now() + patience;
        while (occurrences(text) < count) {
            if (!read_screen(deadline)) {
                return false;
            }
        }
        return true;
    }

    // Waits until the program has switched the terminal for its key read.
    bool wait_for_key_read() {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            if ((settings().c_lflag & ICANON) == 0) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // The exit status, or 128 + the signal that ended it; -1 when it did not end in time.
    int wait_exit() {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                exited_ = true;
                while (read_screen(clock_type::now() + 100ms)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            read_screen(clock_type::now() + 10ms);
        }
        return -1;
    }

    const std::string& screen() const { return screen_; }
    pid_t pid() const { return child_; }
    termios settings() const {
        termios now{};
        tcgetattr(terminal_, &now);
        return now;
    }
    bool settings_unchanged() const { return same_settings(settings(), initial_); }

  private:
    int occurrences(const std::string& text) const {
        int found = 0;
        for (auto at = screen_.find(text); at != std::string::npos;
             at = screen_.find(text, at + text.size())) {
            ++found;
        }
        return found;
    }

    // Adds what the terminal shows to the screen; false when nothing came before the deadline.
    bool read_screen(clock_type::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
        pollfd ready{master_, POLLIN, 0};
        if (left.count() < 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int master_ = -1;
    int terminal_ = -1;
    termios initial_{};
    pid_t child_ = -1;
    bool exited_ = false;
    std::string screen_;
};

const std::string titles =
    "Program to calculate bank loan compound interest\r\n*****By Tarbrook*****\r\n";
const std::string first_prompt = "\r\nInput amount of bank loan to borrow: ";
const std::string continue_prompt = "Continue or not (y/n): ";

// Types the four terms one prompt at a time, and waits for the key read.
void answer_prompts(terminal_session& s, int cycle, const char* p, const char* ir, const char* y,
                    const char* m) {
    ASSERT_TRUE(s.wait_for("Input amount of bank loan to borrow: ", cycle));
    s.type(std::string(p) + "\r");
    ASSERT_TRUE(s.wait_for("Input interest rate in percent: ", cycle));
    s.type(std::string(ir) + "\r");
    ASSERT_TRUE(s.wait_for("Input number of years to settle: ", cycle));
    s.type(std::string(y) + "\r");
    ASSERT_TRUE(s.wait_for("Input number of payment (usually 12) each year: ", cycle));
    s.type(std::string(m) + "\r");
    ASSERT_TRUE(s.wait_for(continue_prompt, cycle));
    ASSERT_TRUE(s.wait_for_key_read());
}

// Types all four terms on one line at the first prompt of the cycle, and waits for the key read.
void answer_on_one_line(terminal_session& s, int cycle, const std::string& line) {
    ASSERT_TRUE(s.wait_for("Input amount of bank loan to borrow: ", cycle));
    s.type(line + "\r");
    ASSERT_TRUE(s.wait_for(continue_prompt, cycle));
    ASSERT_TRUE(s.wait_for_key_read());
}

std::string report(const std::string& payment, const std::string& interest,
                   const std::string& total) {
    return "Amount for each payment is " + payment + " \r\n" +
           "Total amount of interest that you will pay is " + interest + " \r\n" +
           "Total amount that you will finally spend is " + total + " \r\n" + continue_prompt;
}

const std::string row_one = report("121.328", "4559.307", "14559.307");

TEST(terminal, two_cycles_show_exactly_what_a_user_sees) {
    terminal_session s;
    answer_prompts(s, 1, "10000", "8", "10", "12");
    s.type("y");
    answer_on_one_line(s, 2, "100000 5 30 12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The terminal echoes the typed numbers and their Enter; the program echoes the keys.
    EXPECT_EQ(s.screen(), titles + first_prompt +
                              "10000\r\n"
                              "Input interest rate in percent: 8\r\n"
                              "Input number of years to settle: 10\r\n"
                              "Input number of payment (usually 12) each year: 12\r\n" +
                              row_one + "y" + first_prompt +
                              "100000 5 30 12\r\n"
                              "Input interest rate in percent: "
                              "Input number of years to settle: "
                              "Input number of payment (usually 12) each year: " +
                              report("536.826", "93257.250", "193257.250") + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, y_and_Y_go_on) {
    terminal_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type("y");
    answer_on_one_line(s, 2, "10000 8 10 12");
    s.type("Y");
    answer_on_one_line(s, 3, "10000 8 10 12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
}

struct ending_key {
    const char* name;
    const char* keys;
    const char* echo;  // the program answers on the first byte only
};

void PrintTo(const ending_key& k, std::ostream* os) {
    *os << k.name;
}

class terminal_key : public testing::TestWithParam<ending_key> {};

TEST_P(terminal_key, other_keys_end_at_once_without_enter) {
    terminal_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type(GetParam().keys);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), titles + first_prompt + "10000 8 10 12\r\n" +
                              "Input interest rate in percent: "
                              "Input number of years to settle: "
                              "Input number of payment (usually 12) each year: " +
                              row_one + GetParam().echo);
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    keys, terminal_key,
    testing::Values(ending_key{"n", "n", "n"}, ending_key{"N", "N", "N"},
                    ending_key{"enter", "\r", "\r"}, ending_key{"escape", "\x1b", "\x1b"},
                    ending_key{"ctrl_c", "\x03", "\x03"}, ending_key{"ctrl_d", "\x04", "\x04"},
                    ending_key{"function_key", "\x1bOP", "\x1b"}),
    [](const testing::TestParamInfo<ending_key>& info) { return info.param.name; });

TEST(terminal, letters_repeat_the_report_without_waiting) {
    terminal_session s;
    ASSERT_TRUE(s.wait_for("Input amount of bank loan to borrow: "));
    s.type("abc\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("y");
    // The second cycle fails on the same letter: no number is typed, yet it reports again.
    ASSERT_TRUE(s.wait_for(continue_prompt, 2));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    const std::string prompts =
        "Input interest rate in percent: "
        "Input number of years to settle: "
        "Input number of payment (usually 12) each year: ";
    EXPECT_EQ(s.screen(), titles + first_prompt + "abc\r\n" + prompts + row_one + "y" +
                              first_prompt + prompts + row_one + "n");
}

TEST(terminal, redirected_output_keeps_the_key_echo_on_the_screen) {
    char dir_template[] = "/tmp/loan-terminal-XXXXXX";
    const std::string file = std::string(mkdtemp(dir_template)) + "/out";
    {
        terminal_session s(file);
        // Standard output is a file: no prompt shows, so type ahead and wait for the key read.
        s.type("10000 8 10 12\r");
        ASSERT_TRUE(s.wait_for_key_read());
        s.type("n");
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.screen(), "10000 8 10 12\r\nn");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(),
              "Program to calculate bank loan compound interest\n*****By Tarbrook*****\n"
              "\nInput amount of bank loan to borrow: Input interest rate in percent: "
              "Input number of years to settle: Input number of payment (usually 12) each year: "
              "Amount for each payment is 121.328 \n"
              "Total amount of interest that you will pay is 4559.307 \n"
              "Total amount that you will finally spend is 14559.307 \n"
              "Continue or not (y/n): ");
    std::remove(file.c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());
}

class terminal_signal : public testing::TestWithParam<int> {};

TEST_P(terminal_signal, during_the_key_read_restores_the_terminal_and_ends_by_it) {
    terminal_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    ASSERT_FALSE(s.settings_unchanged());  // the key read has switched the terminal
    kill(s.pid(), GetParam());
    EXPECT_EQ(s.wait_exit(), 128 + GetParam());
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(signals, terminal_signal,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(terminal, ctrl_c_during_a_numeric_read_ends_the_program_by_the_signal) {
    terminal_session s;
    ASSERT_TRUE(s.wait_for("Input amount of bank loan to borrow: "));
    s.type("\x03");
    EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
    EXPECT_TRUE(s.settings_unchanged());
}

}  // namespace
