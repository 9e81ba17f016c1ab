// The console at a real terminal (a pseudo-terminal), where its own rules decide: the echo
// column at every prompt, a key with a blank in it, the ends of the input and of the output,
// stops that the handlers never see or that the system discards, keys typed ahead across
// stops, long echoes, and settings that change what the line editing shows. Every wait is
// bounded, so a hung program fails the test.
#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/pty_session.h"
#include "support/temporary_file.h"
#include "support/terminal_typing.h"

namespace {

using namespace terminal_testing;
using namespace std::chrono_literals;

const std::string row_one = shown_report("121.328", "4559.307", "14559.307");

// For its lifetime the test process adopts the processes orphaned below it, as init would, so
// that it can see how a program whose shell has gone ends. An emulator such as qemu-user may
// not pass the request on: then nothing is adopted, and the tests that need it are skipped.
class adopting_orphans {
  public:
    adopting_orphans() : works_(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) {}
    ~adopting_orphans() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
    adopting_orphans(const adopting_orphans&) = delete;
    adopting_orphans& operator=(const adopting_orphans&) = delete;
    bool works() const { return works_; }

  private:
    bool works_;
};

// The exit status of the adopted program `pid` (or 128 + the signal that ended it), once it has
// ended and the session that ran it is gone; -1 when it did not end.
int reap_adopted(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The process id of the parent of `pid`, from /proc.
pid_t parent_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // pid (name) state ppid ...: the name may hold blanks, so count from its closing ')'.
    std::istringstream after_name(text.substr(text.rfind(')') + 1));
    char state = 0;
    pid_t parent = -1;
    after_name >> state >> parent;
    return parent;
}

// ---------------------------------------------------------------------------------------------
// The echo column at each prompt: tab erase goes back to where the tab began, counted from the
// screen's first column. When standard output is this terminal the prompt before the line
// counts (the second prompt is 32 columns, the third 33: a tab there reaches column 40, so it
// is erased with 8 and with 7 backspaces); elsewhere the prompts are not on the screen, and the
// line starts at column 0 after the echo of the line before (8 backspaces).

enum class output_to { terminal, file, null_device };

struct column_case {
    const char* name;
    output_to output;
    int prompt;      // 0 to 3: where TAB DEL is typed before the term
    int backspaces;  // that erase the tab
};

void PrintTo(const column_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_echo_column : public testing::TestWithParam<column_case> {};

TEST_P(terminal_echo_column, tab_erase_backs_up_to_the_column_the_tab_began_at) {
    const column_case& c = GetParam();
    const temporary_file output;
    session_options options;
    if (c.output == output_to::file) {
        options.output_file = output.path();
    } else if (c.output == output_to::null_device) {
        options.output_file = "/dev/null";
    }
    const bool prompts_shown = c.output == output_to::terminal;
    const std::string terms[] = {"10000", "8", "10", "12"};
    const std::string prompt_texts[] = {first_prompt, rate_prompt, years_prompt, payments_prompt};
    pty_session s(options);
    std::string expected = prompts_shown ? shown_titles : "";
    for (int i = 0; i < 4; ++i) {
        const std::string erased = i == c.prompt ? "\t\x7f" : "";
        const std::string echo_of_erased =
            i == c.prompt ? "\t" + std::string(static_cast<std::size_t>(c.backspaces), '\b') : "";
        if (prompts_shown) {
            expected += prompt_texts[i];
        }
        if (!expected.empty()) {
            ASSERT_TRUE(s.wait_for(expected)) << testing::PrintToString(s.screen());
        }
        ASSERT_TRUE(s.wait_for_key_read());  // the line input waits
        s.type(erased + terms[i] + "\r");
        expected += echo_of_erased + terms[i] + "\r\n";
    }
    if (prompts_shown) {
        expected += row_one;
    }
    ASSERT_TRUE(s.wait_for(expected)) << testing::PrintToString(s.screen());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), expected + "n");
}

INSTANTIATE_TEST_SUITE_P(
    prompts, terminal_echo_column,
    testing::Values(column_case{"second_prompt", output_to::terminal, 1, 8},
                    column_case{"third_prompt", output_to::terminal, 2, 7},
                    column_case{"fourth_prompt", output_to::terminal, 3, 8},
                    column_case{"second_prompt_output_to_a_file", output_to::file, 1, 8},
                    column_case{"third_prompt_output_to_a_file", output_to::file, 2, 8},
                    column_case{"third_prompt_output_to_the_null_device", output_to::null_device, 2,
                                8}),
    [](const testing::TestParamInfo<column_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A control sequence whose intermediate byte is a blank (ESC [ 2 SP q sets the cursor shape) is
// one key at the answer: read whole, shown whole, nothing of it left for the shell.

struct blank_key_case {
    const char* name;
    std::string keys;
    std::string unread;
};

void PrintTo(const blank_key_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_blank_in_a_key : public testing::TestWithParam<blank_key_case> {};

TEST_P(terminal_blank_in_a_key, is_read_as_one_key) {
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type(GetParam().keys);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 6), row_one + "^[[2 q");
    EXPECT_EQ(s.unread_input(), GetParam().unread);
}

INSTANTIATE_TEST_SUITE_P(keys, terminal_blank_in_a_key,
                         testing::Values(blank_key_case{"alone", "\x1b[2 q", ""},
                                         blank_key_case{"then_more", "\x1b[2 qls\r", "ls\r"}),
                         [](const testing::TestParamInfo<blank_key_case>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------------------------
// The ends of the input and of the output.

TEST(terminal_console, a_hang_up_of_a_job_stopped_in_the_background_ends_the_input) {
    const temporary_file errors;
    const adopting_orphans adoption;
    if (!adoption.works()) {
        GTEST_SKIP() << "orphaned processes cannot be adopted here";
    }
    pid_t program = -1;
    {
        pty_session s(session_options{.output_file = "/dev/null",
                                      .ignored_signal = SIGHUP,
                                      .job_control = true,
                                      .error_file = errors.path()});
        program = s.pid();
        ASSERT_TRUE(s.wait_for_key_read());  // at the first number
        kill(program, SIGTSTP);
        ASSERT_EQ(s.wait_stop(), SIGTSTP);
        ASSERT_TRUE(s.shell_takes_terminal());
        ASSERT_TRUE(s.continue_in_the_background());
        ASSERT_EQ(s.wait_stop(), SIGTTIN);  // stopped at the read, not in the session mode
        // The terminal hangs up: its shell ends, and the program, stopped in a group with no
        // shell, is continued by the system. Its reads now meet the end of the input: every
        // number keeps its value, no key is read, and that is the normal end.
        s.hang_up();
        ASSERT_TRUE(s.wait_ended());
    }
    EXPECT_EQ(reap_adopted(program), 0);
    EXPECT_EQ(errors.text(), "");
}

// A UTF-8 character cut short by the end-of-file key, or by a byte that cannot continue it,
// stands as a byte of its own, shown in the key echo's M- form: 0xC3 as M-C, three columns,
// erased as three.
struct cut_character_case {
    const char* name;
    std::string typed;
    std::string echo;
    std::string then_shown;  // after the echo: the next prompts and the report
};

void PrintTo(const cut_character_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_cut_character : public testing::TestWithParam<cut_character_case> {};

TEST_P(terminal_cut_character, stands_as_a_byte_of_its_own) {
    const cut_character_case& c = GetParam();
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type(c.typed);
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + c.echo + c.then_shown + "n");
}

INSTANTIATE_TEST_SUITE_P(
    cases, terminal_cut_character,
    testing::Values(
        // The end-of-file key hands over "1" and the byte, without a line end: 1 is read, and
        // every later read fails on the byte. The payment is linear in the amount: 121.327553
        // for 10000 (the worked loan) gives 0.0121 for 1, 120 of them 1.456 in all.
        cut_character_case{"by_the_end_of_file_key", "1\xc3\x04", "1M-C",
                           prompts_after_the_amount + shown_report("0.012", "0.456", "1.456")},
        // A digit after the first byte: both are characters, each erased on its own.
        cut_character_case{"by_a_digit",
                           "\xc3"
                           "5\x7f\x7f"
                           "10000 8 10 12\r",
                           "M-C5\b \b\b \b\b \b\b \b10000 8 10 12\r\n",
                           prompts_after_the_amount + row_one}),
    [](const testing::TestParamInfo<cut_character_case>& info) { return info.param.name; });

TEST(terminal_console, a_pipe_handed_over_non_blocking_is_read_waiting) {
    pty_session s(session_options{.nonblocking_input = true, .input_from_pipe = true});
    // Asleep in its first read (of a byte-order mark, before any output), with nothing to read.
    ASSERT_TRUE(s.wait_signals_taken());
    s.feed("10000 8 10 12\n");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.feed("n\n");
    s.end_feed();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + with_cr_lf(default_cycle) + "n");
}

// The program at a terminal of its own with its standard output closed, as `loan >&-` starts
// it: nothing is typed, and it must end before the first number with the failure line on
// standard error (the terminal), no dialogue and status 1. The terminal opened for the echo
// must not stand in for standard output.
TEST(terminal_console, a_closed_standard_output_ends_before_the_dialogue) {
    int master = -1;
    int terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        if (login_tty(terminal) != 0) {
            _exit(126);
        }
        close(1);
        exec_loan();
    }
    close(terminal);
    std::string screen;
    int status = -1;
    const auto deadline = clock_type::now() + patience;
    for (int wait_status = 0; clock_type::now() < deadline;) {
        pollfd ready{master, POLLIN, 0};
        char buffer[4096];
        const ssize_t got = poll(&ready, 1, 10) == 1 ? read(master, buffer, sizeof buffer) : 0;
        if (got > 0) {
            screen.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && status >= 0) {
            break;  // ended, and all it wrote is read
        }
        if (status < 0 && waitpid(child, &wait_status, WNOHANG) == child) {
            status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128;
        }
    }
    if (status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(master);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screen, with_cr_lf(write_failure("Bad file descriptor")));
}

// ---------------------------------------------------------------------------------------------
// Stops.

TEST(terminal_console, after_a_stop_the_handler_never_sees_fg_reads_one_key_again) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    const termios session_mode = s.settings();
    kill(s.pid(), SIGSTOP);  // cannot be handled: the terminal stays in the session mode
    ASSERT_EQ(s.wait_stop(), SIGSTOP);
    EXPECT_TRUE(same_settings(s.settings(), session_mode));
    ASSERT_TRUE(s.shell_takes_terminal());
    // The shell puts back the settings it keeps for its own prompt, the canonical ones.
    termios canonical = session_mode;
    canonical.c_lflag |= static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    s.set_settings(canonical);
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_signals_taken());
    EXPECT_TRUE(same_settings(s.settings(), session_mode));
    s.type("n");  // one key, without Enter
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal_console, a_stop_discarded_in_an_orphaned_group_changes_nothing) {
    const adopting_orphans adoption;
    if (!adoption.works()) {
        GTEST_SKIP() << "orphaned processes cannot be adopted here";
    }
    pid_t program = -1;
    {
        pty_session s(session_options{.ignored_signal = SIGHUP, .job_control = true});
        answer_on_one_line(s, 1, "10000 8 10 12");
        program = s.pid();
        const termios session_mode = s.settings();
        // The shell goes: the program's group has no parent in the session left, so the
        // system discards every stop signal but SIGSTOP sent to it.
        const pid_t shell = parent_of(program);
        ASSERT_GT(shell, 1);
        kill(shell, SIGKILL);
        const auto deadline = clock_type::now() + patience;
        while (parent_of(program) == shell && clock_type::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_NE(parent_of(program), shell);
        kill(program, SIGTSTP);
        ASSERT_TRUE(s.wait_signals_taken());
        EXPECT_TRUE(same_settings(s.settings(), session_mode));
        s.type("n");  // still one key, without Enter, echoed once
        ASSERT_TRUE(s.wait_ended());
        EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
        EXPECT_TRUE(s.settings_unchanged());
    }
    EXPECT_EQ(reap_adopted(program), 0);
}

TEST(terminal_console, a_stop_20_ms_after_escape_at_the_answer_ends_the_key_after_fg) {
    // The program waits a few tens of milliseconds for more of the key after Escape; the stop
    // comes within that wait. When the test itself is held up past it, the key has ended
    // before the stop, and the test tries again.
    bool stopped_in_the_wait = false;
    for (int attempt = 0; attempt < 5 && !stopped_in_the_wait; ++attempt) {
        pty_session s(session_options{.job_control = true});
        answer_on_one_line(s, 1, "10000 8 10 12");
        s.type("\x1b");
        ASSERT_TRUE(s.wait_input_taken());
        std::this_thread::sleep_for(20ms);
        kill(s.pid(), SIGTSTP);
        const int stop = s.wait_stop();
        if (stop == SIGTSTP) {
            stopped_in_the_wait = true;
            EXPECT_TRUE(s.settings_unchanged());
            ASSERT_TRUE(s.shell_takes_terminal());
            ASSERT_TRUE(s.continue_program());
        }
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 2), row_one + "^[");
        EXPECT_TRUE(s.settings_unchanged());
        EXPECT_EQ(s.unread_input(), "");
    }
    EXPECT_TRUE(stopped_in_the_wait);
}

// ---------------------------------------------------------------------------------------------
// Keys typed ahead, each echoed once: by the program when it reads a byte that came in its own
// mode, by the terminal when the byte came while the program was stopped.

// A line, then more than a small buffer of bytes typed with it: the second prompt's line, 8,
// 70 blanks, 10 and 12.
const std::string long_rest = "8" + std::string(70, ' ') + "10 12";

TEST(terminal_console, many_bytes_typed_ahead_after_a_line_are_each_echoed_once) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("10000\r" + long_rest + "\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000\r\n" + rate_prompt + long_rest +
                              "\r\n" + years_prompt + payments_prompt + row_one + "n");
}

TEST(terminal_console, many_bytes_typed_ahead_while_stopped_are_echoed_once) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type("10000\r" + long_rest);  // the terminal echoes these
    ASSERT_TRUE(s.wait_for("10000\r\n" + long_rest));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for(rate_prompt));
    s.type("\r");  // the program ends the line the terminal began
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000\r\n" + long_rest + rate_prompt +
                              "\r\n" + years_prompt + payments_prompt + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

// The digits of 12345 typed while the output is paused with ^S, so that the program is held
// writing the echo of the first and reads nothing more: in turn in its own mode and, stopped
// and continued, in the terminal's, four runs of bytes of two kinds waiting at once. Each
// shows once, and the line is the number as typed: 12345 at 8 % for 10 years, 12 payments a
// year. Its figures, computed in exact rational arithmetic with each store rounded to single
// precision and each operation to the extended format: 149.779, 5628.465 and 17973.465 (the
// same computation gives the worked loans' figures).
TEST(terminal_console, several_runs_typed_ahead_across_stops_are_each_echoed_once) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE((s.settings().c_iflag & IXON) != 0);
    ASSERT_TRUE(s.wait_for(amount_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type(
        "\x13"
        "1");  // ^S, then a digit whose echo cannot be written
    ASSERT_TRUE(s.wait_input_taken());
    for (const char* const pair : {"23", "45"}) {
        s.type(std::string(1, pair[0]));  // in the program's mode, not read
        kill(s.pid(), SIGTSTP);
        ASSERT_EQ(s.wait_stop(), SIGTSTP);
        ASSERT_TRUE(s.shell_takes_terminal());
        s.type(std::string(1, pair[1]));  // in the terminal's own line editing
        ASSERT_TRUE(s.continue_program());
        ASSERT_TRUE(s.wait_signals_taken());
    }
    s.type(" 8 10 12\r\x11");  // ^Q lets the output go on
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    const std::size_t start = s.screen().find(first_prompt);
    const std::size_t end = s.screen().find(" 8 10 12\r\n");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos) << testing::PrintToString(s.screen());
    std::string digits =
        s.screen().substr(start + first_prompt.size(), end - start - first_prompt.size());
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, "12345") << testing::PrintToString(s.screen());
    EXPECT_NE(s.screen().find(shown_report("149.779", "5628.465", "17973.465")), std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

// ---------------------------------------------------------------------------------------------
// The line editing's echo.

TEST(terminal_console, a_killed_long_line_is_erased_once_for_each_column) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    const std::string line(100, '1');
    s.type(line +
           "\x15"
           "10000 8 10 12\r");  // 300 bytes of erasing, one echo of one key
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    std::string erased;
    for (std::size_t i = 0; i < line.size(); ++i) {
        erased += "\b \b";
    }
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + line + erased + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
}

// Settings as stty sets them, and the screen of a line typed with them.
struct setting_case {
    const char* name;
    std::function<void(termios&)> change;
    std::string typed;
    std::string echo;
};

void PrintTo(const setting_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_echo_setting : public testing::TestWithParam<setting_case> {};

TEST_P(terminal_echo_setting, is_followed_at_a_number_prompt) {
    const setting_case& c = GetParam();
    pty_session s(session_options{.change_settings = c.change});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type(c.typed);
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(),
              shown_titles + first_prompt + c.echo + prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    settings, terminal_echo_setting,
    testing::Values(
        // stty -echo echonl: nothing typed shows but the line end.
        setting_case{"echonl_without_echo",
                     [](termios& t) {
                         t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
                         t.c_lflag |= static_cast<tcflag_t>(ECHONL);
                     },
                     "10000 8 10 12\r", "\r\n"},
        // stty lnext undef: ^V is an ordinary control character, shown as ^V and erased as
        // two columns.
        setting_case{"literal_next_undefined", [](termios& t) { t.c_cc[VLNEXT] = _POSIX_VDISABLE; },
                     "1\x16\x7f"
                     "0000 8 10 12\r",
                     "1^V\b \b\b \b0000 8 10 12\r\n"},
        // A byte that is no part of a UTF-8 character shows in the key echo's M- form, as
        // many columns as it shows: 0xFF as M-^?, four.
        setting_case{"a_byte_that_is_not_utf8", [](termios&) {},
                     "1\xff\x7f"
                     "0000 8 10 12\r",
                     "1M-^?\b \b\b \b\b \b\b \b0000 8 10 12\r\n"}),
    [](const testing::TestParamInfo<setting_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// What the manual says of the whole run.

TEST(terminal_console, end_of_file_on_an_empty_line_ends_the_input_for_the_rest_of_the_run) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("\x04");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("y");  // the next cycle reads no number: it only repeats the report
    ASSERT_TRUE(s.wait_for(continue_prompt, 2));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + prompts_after_the_amount + row_one + "y" +
                              first_prompt + prompts_after_the_amount + row_one + "n");
}

TEST(terminal_console, settings_changed_elsewhere_while_it_runs_are_put_back_at_the_end) {
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    // As stty from another terminal would, while the program waits for the key.
    termios changed = s.settings();
    changed.c_cc[VERASE] = '#';
    changed.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    s.set_settings(changed);
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
}

}  // namespace
