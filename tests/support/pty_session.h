// A real terminal for the tests, the fixture: the built program on a pseudo-terminal of its own,
// typed at as a user would, its screen read back, with a small job-control shell
// (job_control_shell.h) where a test needs one. Every wait is bounded, so a hung program fails
// the test. The typing of the dialogue's answers is in terminal_typing.h.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/dialogue_text.h"
#include "support/exec_loan.h"
#include "support/job_control_shell.h"
#include "support/temporary_file.h"

namespace terminal_testing {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

constexpr auto patience = 10s;

inline bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

struct session_options {
    std::optional<std::string> output_file{};  // standard output to this file
    bool output_to_pipe = false;               // standard output to a pipe the test reads
    bool nonblocking_input = false;            // the terminal's descriptor left non-blocking
    int ignored_signal = 0;                    // a signal the program inherits as ignored
    // A small shell of its own leads the terminal's session and runs the program as a job in
    // its own foreground process group, so that a stop signal stops it as at a real shell.
    bool job_control = false;
    // The terminal is only the program's standard streams, not its controlling terminal.
    bool not_controlling = false;
    std::optional<std::string> error_file{};          // standard error to this file
    bool error_closed = false;                        // standard error closed at the start
    bool input_from_pipe = false;                     // standard input from a pipe the test feeds
    std::function<void(termios&)> change_settings{};  // the user's settings, before the start
};

// The program on a pseudo-terminal of its own, as its controlling terminal. The test keeps
// the terminal's other end open, so its settings and its input queue can be read after the
// program has ended.
class pty_session {
  public:
    explicit pty_session(const session_options& options = {}) : options_(options) {
        if (!open_terminal()) {
            return;
        }
        const session_pipes pipes = make_pipes();
        child_ = fork();
        if (child_ == 0) {
            run_child(pipes);
        }
        keep_test_ends(pipes);
    }

    ~pty_session() {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            if (shell_ < 0) {
                waitpid(child_, nullptr, 0);
            }
        }
        if (shell_ > 0) {
            close(commands_);
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
            close(answers_);
        }
        close(master_);
        close(terminal_);
        close(output_);
        close(feed_);
    }
    pty_session(const pty_session&) = delete;
    pty_session& operator=(const pty_session&) = delete;

    // Writes `keys` with one write, so the bytes of one key arrive together.
    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads the screen until it shows `text` for the `count`-th time.
    bool wait_for(const std::string& text, int count = 1) {
        return wait_until_shown(screen_, text, count);
    }

    // Reads standard output (with output_to_pipe) until it shows `text` for the `count`-th time.
    bool wait_for_output(const std::string& text, int count = 1) {
        return wait_until_shown(output_text_, text, count);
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
        int status = 0;
        if (shell_ > 0) {
            do {
                if (!ask_shell(wait_for_change, status)) {
                    return -1;
                }
            } while (WIFSTOPPED(status) && clock_type::now() < deadline);
            if (WIFSTOPPED(status)) {
                return -1;
            }
        } else {
            for (;;) {
                if (clock_type::now() >= deadline) {
                    return -1;
                }
                if (waitpid(child_, &status, WNOHANG) == child_) {
                    break;
                }
                read_more(clock_type::now() + 10ms);
            }
        }
        exited_ = true;
        while (read_more(clock_type::now() + 100ms)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // With job_control: the signal that stopped the program, or -1 when it did not stop.
    int wait_stop() {
        int status = 0;
        if (!ask_shell(wait_for_change, status) || !WIFSTOPPED(status)) {
            return -1;
        }
        return WSTOPSIG(status);
    }
    // With job_control: the shell takes the terminal back, as after a stopped job.
    bool shell_takes_terminal() {
        int ignored = 0;
        return ask_shell(take_terminal, ignored);
    }
    // With job_control: the shell gives the terminal to the program and continues it (fg).
    bool continue_program() {
        int ignored = 0;
        return ask_shell(continue_in_foreground, ignored);
    }

    // With job_control: the shell continues the program in the background (bg).
    bool continue_in_the_background() {
        int ignored = 0;
        return ask_shell(continue_in_background, ignored);
    }

    // What is waiting unread in the terminal's input queue; call after the program has ended.
    std::string unread_input() const {
        termios raw = settings();
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        tcsetattr(terminal_, TCSANOW, &raw);
        std::string unread;
        char buffer[256];
        // Only what is there: a program that failed to end may have switched the terminal.
        for (pollfd ready{terminal_, POLLIN, 0}; poll(&ready, 1, 0) == 1;) {
            const ssize_t got = read(terminal_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            unread.append(buffer, static_cast<std::size_t>(got));
        }
        return unread;
    }

    const std::string& screen() const { return screen_; }
    const std::string& output() const { return output_text_; }

    // With input_from_pipe: writes `text` to the program's standard input, or ends it.
    void feed(const std::string& text) {
        ASSERT_EQ(write(feed_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void end_feed() {
        close(feed_);
        feed_ = -1;
    }

    // Closes the terminal's other end, as when the terminal window is closed: the terminal
    // hangs up.
    void hang_up() {
        close(master_);
        master_ = -1;
    }

    // Reads the screen for `time`, whatever it shows.
    void read_awhile(std::chrono::milliseconds time) {
        const auto deadline = clock_type::now() + time;
        while (clock_type::now() < deadline) {
            read_more(deadline);
        }
    }

    // Waits until the program has read every byte typed: the terminal's input queue is empty.
    // Polls without sleeping, so that a test can act within a moment of the last read.
    bool wait_input_taken() const {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            int waiting = 0;
            if (ioctl(terminal_, FIONREAD, &waiting) == 0 && waiting == 0) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    // Sets the terminal's settings from outside, as a shell's stty does.
    void set_settings(const termios& settings) const { tcsetattr(terminal_, TCSANOW, &settings); }

    // Waits until the program has taken every signal sent to it and sleeps again (in a read):
    // nothing is pending for it and it is not running.
    bool wait_signals_taken() const {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            std::ifstream status("/proc/" + std::to_string(child_) + "/status");
            bool pending = false;
            bool sleeping = false;
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
                    pending = pending || line.find_first_not_of("0\t ", 7) != std::string::npos;
                } else if (line.rfind("State:", 0) == 0) {
                    const auto state = line.find_first_not_of(" \t", 6);
                    sleeping = state != std::string::npos && line[state] == 'S';
                }
            }
            if (!pending && sleeping) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Waits until the program has ended, leaving it unreaped, so that its process id stays its
    // own until wait_exit.
    bool wait_ended() {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == child_) {
                return true;
            }
            read_more(clock_type::now() + 10ms);
        }
        return false;
    }
    pid_t pid() const { return child_; }
    termios settings() const {
        termios now{};
        tcgetattr(terminal_, &now);
        return now;
    }
    bool settings_unchanged() const { return same_settings(settings(), initial_); }

  private:
    // The pipes that the options ask for, each as {read end, write end}, closed on exec; -1
    // where none is asked for.
    struct session_pipes {
        int output[2] = {-1, -1};    // the program's standard output, read by the test
        int input[2] = {-1, -1};     // the program's standard input, fed by the test
        int commands[2] = {-1, -1};  // the test's commands to the shell
        int answers[2] = {-1, -1};   // the shell's answers
    };

    // Opens the pseudo-terminal, with the user's settings, and notes them; false when it cannot.
    bool open_terminal() {
        if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return false;
        }
        if (options_.change_settings) {
            termios settings{};
            tcgetattr(terminal_, &settings);
            options_.change_settings(settings);
            tcsetattr(terminal_, TCSANOW, &settings);
        }
        tcgetattr(terminal_, &initial_);
        return true;
    }

    session_pipes make_pipes() const {
        session_pipes pipes;
        if (options_.output_to_pipe && pipe2(pipes.output, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
        }
        if (options_.job_control &&
            (pipe2(pipes.commands, O_CLOEXEC) != 0 || pipe2(pipes.answers, O_CLOEXEC) != 0)) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
        }
        if (options_.input_from_pipe && pipe2(pipes.input, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
        }
        return pipes;
    }

    // In the child: the terminal as the controlling one (or, with not_controlling, only as the
    // standard streams), then the program, under the shell with job_control.
    [[noreturn]] void run_child(const session_pipes& pipes) const {
        close(master_);
        if (options_.not_controlling) {
            setsid();  // a session without a controlling terminal
            for (const int standard : {0, 1, 2}) {
                dup2(terminal_, standard);
            }
        } else if (login_tty(dup(terminal_)) != 0) {
            _exit(126);
        }
        close(terminal_);
        if (options_.job_control) {
            run_shell(pipes.commands[0], pipes.answers[1], [&]() { exec_program(pipes); });
        }
        exec_program(pipes);
    }

    // In the child: the program, with the streams, the ignored signal and the input mode that
    // the options ask for.
    [[noreturn]] void exec_program(const session_pipes& pipes) const {
        if (options_.output_file) {
            const int out = open(options_.output_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            close(out);
        }
        if (options_.output_to_pipe) {
            dup2(pipes.output[1], 1);
        }
        if (options_.error_file) {
            const int errors =
                open(options_.error_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(errors, 2);
            close(errors);
        }
        if (options_.input_from_pipe) {
            dup2(pipes.input[0], 0);
        }
        if (options_.error_closed) {
            close(2);
        }
        if (options_.nonblocking_input) {
            fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
        }
        if (options_.ignored_signal != 0) {
            signal(options_.ignored_signal, SIG_IGN);  // stays ignored across exec
        }
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);  // the signal tests leave no core files
        exec_loan();
    }

    // In the test, after the fork: keeps its own ends of the pipes and closes the child's; with
    // job_control, the child is the shell, which tells the program's process id.
    void keep_test_ends(const session_pipes& pipes) {
        if (options_.output_to_pipe) {
            close(pipes.output[1]);
            output_ = pipes.output[0];
        }
        if (options_.input_from_pipe) {
            close(pipes.input[0]);
            feed_ = pipes.input[1];
        }
        if (options_.job_control) {
            close(pipes.commands[0]);
            close(pipes.answers[1]);
            commands_ = pipes.commands[1];
            answers_ = pipes.answers[0];
            shell_ = child_;
            child_ = -1;
            int job = -1;
            if (answer(job)) {
                child_ = job;
            }
        }
    }

    // Reads the screen and the output until `in` (one of them) shows `text` `count` times.
    bool wait_until_shown(const std::string& in, const std::string& text, int count) {
        const auto deadline = clock_type::now() + patience;
        while (occurrences(in, text) < count) {
            if (!read_more(deadline)) {
                return false;
            }
        }
        return true;
    }

    static int occurrences(const std::string& in, const std::string& text) {
        int found = 0;
        for (auto at = in.find(text); at != std::string::npos;
             at = in.find(text, at + text.size())) {
            ++found;
        }
        return found;
    }

    // Adds what the terminal shows to the screen and what comes through the output pipe to
    // the output; false when nothing came before the deadline.
    bool read_more(clock_type::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
        pollfd ready[2] = {{master_, POLLIN, 0}, {output_, POLLIN, 0}};
        if (left.count() < 0 || poll(ready, 2, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        bool got_any = false;
        std::string* const into[2] = {&screen_, &output_text_};
        for (int i = 0; i < 2; ++i) {
            if ((ready[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(ready[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(got));
                got_any = true;
            } else if (i == 1) {
                close(output_);  // the program closed its output: poll skips a negative fd
                output_ = -1;
            }
        }
        return got_any;
    }

    // Sends a command to the shell and waits for its answer, reading the screen meanwhile.
    bool ask_shell(char command, int& reply) {
        if (write(commands_, &command, 1) != 1) {
            return false;
        }
        return answer(reply);
    }

    bool answer(int& reply) {
        const auto deadline = clock_type::now() + patience;
        while (clock_type::now() < deadline) {
            pollfd ready{answers_, POLLIN, 0};
            if (poll(&ready, 1, 0) == 1) {
                return read(answers_, &reply, sizeof reply) == sizeof reply;
            }
            read_more(clock_type::now() + 10ms);
        }
        return false;
    }

    session_options options_;
    int master_ = -1;
    int terminal_ = -1;
    int output_ = -1;
    int feed_ = -1;
    int commands_ = -1;
    int answers_ = -1;
    termios initial_{};
    pid_t child_ = -1;
    pid_t shell_ = -1;
    bool exited_ = false;
    std::string screen_;
    std::string output_text_;
};

// For its lifetime, programs built with the address sanitizer end without its leak check.
class no_leak_check {
  public:
    no_leak_check() {
        const char* const options = std::getenv("ASAN_OPTIONS");
        had_options_ = options != nullptr;
        previous_ = had_options_ ? options : "";
        setenv("ASAN_OPTIONS", (previous_ + ":detect_leaks=0").c_str(), 1);
    }
    ~no_leak_check() {
        if (had_options_) {
            setenv("ASAN_OPTIONS", previous_.c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }
    no_leak_check(const no_leak_check&) = delete;
    no_leak_check& operator=(const no_leak_check&) = delete;

  private:
    bool had_options_ = false;
    std::string previous_;
};

}  // namespace terminal_testing
