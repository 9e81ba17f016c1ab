// Runs the built executable at a real terminal (a pseudo-terminal) and sends it signals: the
// signals that end it, those it leaves ignored, and job control (stopped at any read, continued
// in the foreground or the background, with keys typed meanwhile). The terminal must be given
// back as it was at every stop and end. Every wait is bounded, so a hung program fails the test.
#include <gtest/gtest.h>

#include <string>

#include "support/pty_session.h"
#include "support/terminal_typing.h"

namespace {

using namespace terminal_testing;
using namespace std::chrono_literals;

const std::string row_one = shown_report("121.328", "4559.307", "14559.307");

class terminal_signal : public testing::TestWithParam<int> {};

TEST_P(terminal_signal, during_the_key_read_restores_the_terminal_and_ends_by_it) {
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    ASSERT_FALSE(s.settings_unchanged());  // the key read has switched the terminal
    kill(s.pid(), GetParam());
    EXPECT_EQ(s.wait_exit(), 128 + GetParam());
    EXPECT_TRUE(s.settings_unchanged());
}

std::string signal_name(const testing::TestParamInfo<int>& info) {
    const char* name = sigabbrev_np(info.param);
    return name != nullptr ? name : "SIG" + std::to_string(info.param);
}

// Every signal whose default action ends the program, the real-time ones included. An emulator
// keeps the last real-time signal of the host for itself, so that one is sent natively only.
std::vector<int> ending_signals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1,  SIGUSR2,
                                SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,  SIGXFSZ,
                                SIGPOLL, SIGSYS,  SIGABRT,   SIGBUS,  SIGFPE,   SIGILL,
                                SIGSEGV, SIGTRAP, SIGSTKFLT, SIGPWR,  SIGRTMIN, SIGRTMIN + 5};
    if (std::string(LOAN_EMULATOR).empty()) {
        signals.push_back(SIGRTMAX);
    }
    return signals;
}

INSTANTIATE_TEST_SUITE_P(signals, terminal_signal, testing::ValuesIn(ending_signals()),
                         signal_name);

class terminal_ignored_signal : public testing::TestWithParam<int> {};

TEST_P(terminal_ignored_signal, stays_ignored_during_the_key_read) {
    pty_session s(session_options{.ignored_signal = GetParam()});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), GetParam());
    s.type("n");  // still reading the key: the signal did nothing
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
}

INSTANTIATE_TEST_SUITE_P(signals, terminal_ignored_signal,
                         testing::Values(SIGHUP, SIGTERM, SIGUSR1, SIGTSTP), signal_name);

// With SIGINT ignored, Ctrl-C at a number prompt still drops the line typed so far, as the
// terminal's own flush does; the lines of a paste that were finished before it stay, read as if
// typed slowly. With noflsh the line stays.
TEST(terminal, with_sigint_ignored_ctrl_c_drops_the_line_being_typed) {
    pty_session s(session_options{.ignored_signal = SIGINT});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type(
        "10000\r5\x03"
        "8\r10\r12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000\r\n" + rate_prompt + "5^C8\r\n" +
                              years_prompt + "10\r\n" + payments_prompt + "12\r\n" + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, with_sigint_ignored_and_noflsh_ctrl_c_keeps_the_line) {
    pty_session s(session_options{.ignored_signal = SIGINT, .change_settings = [](termios& t) {
                                      t.c_lflag |= static_cast<tcflag_t>(NOFLSH);
                                  }});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("1\x03");
    ASSERT_TRUE(s.wait_for(amount_prompt + "1^C"));
    s.type("0000 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "1^C0000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
}

class terminal_job_control : public testing::TestWithParam<int> {};

TEST_P(terminal_job_control, a_stop_at_the_key_read_restores_and_fg_reads_on) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    ASSERT_FALSE(s.settings_unchanged());
    kill(s.pid(), GetParam());
    ASSERT_EQ(s.wait_stop(), GetParam());
    EXPECT_TRUE(s.settings_unchanged());  // the shell gets its terminal back as it was
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());  // one-key mode again, no Enter needed
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
}

INSTANTIATE_TEST_SUITE_P(stops, terminal_job_control, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         signal_name);

TEST(terminal, bg_at_the_key_read_stops_again_at_the_read_and_fg_reads_on) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_in_the_background());
    // In the background the read stops the program; the shell's terminal is left alone.
    ASSERT_EQ(s.wait_stop(), SIGTTIN);
    EXPECT_TRUE(s.settings_unchanged());
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, a_key_typed_while_stopped_is_read_after_fg) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type("y");  // the terminal, back in its own mode, echoes it and keeps it
    ASSERT_TRUE(s.wait_for(row_one + "y"));
    ASSERT_TRUE(s.continue_program());
    // The y is the answer: a second cycle starts without another key.
    answer_on_one_line(s, 2, "5000 12 2 4");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The terminal's echo is the key's only one.
    EXPECT_NE(s.screen().find(row_one + "y" + first_prompt), std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, a_whole_key_typed_while_stopped_is_shown_once) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type("\x1b[A");  // the up arrow: the terminal echoes it as ^[[A and keeps it
    ASSERT_TRUE(s.wait_for(row_one + "^[[A"));
    ASSERT_TRUE(s.continue_program());
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 4), row_one + "^[[A");
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.unread_input(), "");
}

TEST(terminal, ctrl_z_at_a_number_prompt_stops_by_the_terminal_and_fg_reads_on) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("\x1a");
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_program());
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find(row_one + "n"), std::string::npos);
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, ctrl_c_during_a_numeric_read_ends_the_program_by_the_signal) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("\x03");
    EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, a_storm_of_continue_signals_at_the_last_key_leaves_the_terminal_as_it_was) {
    // A sanitizer's leak check at the end traces the program, and each signal stops the trace.
    const no_leak_check quiet_end;
    for (int round = 0; round < 20; ++round) {
        pty_session s;
        answer_on_one_line(s, 1, "10000 8 10 12");
        std::atomic<bool> stop{false};
        const pid_t program = s.pid();
        // Thousands a second, with room between them for the program to go on.
        std::thread storm([&stop, program]() {
            while (!stop) {
                kill(program, SIGCONT);
                std::this_thread::sleep_for(50us);
            }
        });
        s.type("n");
        const bool ended = s.wait_ended();
        stop = true;
        storm.join();
        ASSERT_TRUE(ended);
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_TRUE(s.settings_unchanged()) << "round " << round;
    }
}

TEST(terminal, a_stop_that_the_system_discards_changes_nothing) {
    // The program leads its own session, as in a new terminal window or multiplexer pane: no
    // shell can continue it, so the system does not stop it.
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    const termios before = s.settings();
    kill(s.pid(), SIGTSTP);
    ASSERT_TRUE(s.wait_signals_taken());
    EXPECT_TRUE(same_settings(s.settings(), before));
    s.type("n");  // still one key, without Enter, echoed once
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, ctrl_z_at_a_number_prompt_of_a_session_leader_changes_nothing) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("1\x1a");  // the terminal would not stop it either; the line typed so far goes
    s.type("10000 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "1^Z10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, two_stops_at_one_key_read_each_restore_and_fg_reads_on) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    for (const int stop : {SIGTSTP, SIGTTIN}) {
        kill(s.pid(), stop);
        ASSERT_EQ(s.wait_stop(), stop);
        EXPECT_TRUE(s.settings_unchanged());
        ASSERT_TRUE(s.shell_takes_terminal());
        ASSERT_TRUE(s.continue_program());
        ASSERT_TRUE(s.wait_for_key_read());
    }
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 1), row_one + "n");
}

TEST(terminal, settings_changed_while_stopped_are_followed_and_given_back) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    termios changed = s.settings();
    changed.c_cc[VERASE] = '#';  // as with stty erase '#'
    s.set_settings(changed);
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("y");
    ASSERT_TRUE(s.wait_for(amount_prompt, 2));
    s.type("10000#0 8 10 12\r");  // # erases the 0 before it
    ASSERT_TRUE(s.wait_for(continue_prompt, 2));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_settings(s.settings(), changed));
    EXPECT_NE(s.screen().find(row_one + "y" + first_prompt + "10000\b \b0 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n"),
              std::string::npos);
}

TEST(terminal, a_stop_while_waiting_for_the_rest_of_a_key_restores_and_fg_ends_the_key) {
    pty_session s(session_options{.job_control = true});
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type("\x1b");  // Escape: the program waits a moment for more of the key
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    EXPECT_TRUE(s.settings_unchanged());
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_program());
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.screen().substr(s.screen().size() - row_one.size() - 2), row_one + "^[");
    EXPECT_EQ(s.unread_input(), "");
}

TEST(terminal, a_line_typed_while_stopped_is_echoed_once) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type(
        "10000 8 1\x7f"
        "10 12");  // the terminal, in its own mode, echoes and edits these
    ASSERT_TRUE(s.wait_for("10 12"));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("\r");  // the program ends the line the terminal began
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find(first_prompt + "10000 8 1\b \b10 12\r\n" + prompts_after_the_amount +
                              row_one + "n"),
              std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

// An end-of-file key that the terminal's own line editing takes, while the program is stopped
// (as before it starts): the terminal hands the line typed so far over without a line end, so
// the bytes typed next go on with the same number, and `12`, end of file, `34 9 11 6` is the
// loan of 1234 at 9 % for 11 years, 6 payments a year. Its payment, 1234 * 0.015 /
// (1 - 1.015^-66) = 29.584; then the third worked loan, 712.282.
struct end_of_file_case {
    const char* name;
    std::string before_stop;    // typed in the program's own line editing
    std::string while_stopped;  // typed in the terminal's own, ending with the end-of-file key
    std::string after_fg;
};

void PrintTo(const end_of_file_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_end_of_file_mark : public testing::TestWithParam<end_of_file_case> {};

TEST_P(terminal_end_of_file_mark, hands_the_line_over_as_the_terminal_would) {
    const end_of_file_case& c = GetParam();
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type(c.before_stop);
    ASSERT_TRUE(s.wait_for(first_prompt + c.before_stop));
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type(c.while_stopped);
    // The terminal echoes the characters, not the end-of-file key.
    const std::string echoed = c.while_stopped.substr(0, c.while_stopped.size() - 1);
    ASSERT_TRUE(s.wait_for(first_prompt + c.before_stop + echoed));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type(c.after_fg);
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("y");
    answer_on_one_line(s, 2, "5000 12 2 4");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find(first_prompt + c.before_stop + echoed +
                              c.after_fg.substr(0, c.after_fg.size() - 1) + "\r\n" +
                              prompts_after_the_amount + with_cr_lf(payment_line("29.584"))),
              std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_NE(s.screen().find(with_cr_lf(payment_line("712.282"))), std::string::npos);
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    cases, terminal_end_of_file_mark,
    testing::Values(end_of_file_case{"typed_before_the_read", "", "12\x04", "34 9 11 6\r"},
                    end_of_file_case{"typed_after_part_of_the_line", "12", "34\x04", " 9 11 6\r"}),
    [](const testing::TestParamInfo<end_of_file_case>& info) { return info.param.name; });

TEST(terminal, each_key_typed_right_after_a_continue_is_echoed_once) {
    // A key typed as the program is continued comes either before its switch of mode (the
    // terminal echoes it) or after (the program does): many cycles, each key shown once.
    constexpr int cycles = 60;
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    for (int cycle = 0; cycle < cycles; ++cycle) {
        kill(s.pid(), SIGTSTP);
        ASSERT_EQ(s.wait_stop(), SIGTSTP) << "cycle " << cycle;
        ASSERT_TRUE(s.shell_takes_terminal());
        ASSERT_TRUE(s.continue_program());
        s.type("0");
    }
    ASSERT_TRUE(s.wait_for_key_read());
    s.type(" 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    const std::size_t start = s.screen().find(first_prompt) + first_prompt.size();
    const std::size_t end = s.screen().find(" 8 10 12\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(s.screen().substr(start, end - start), std::string(cycles, '0'))
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, a_read_in_the_background_with_the_stop_signal_ignored_is_a_read_failure) {
    const temporary_file errors;
    pty_session s(session_options{
        .ignored_signal = SIGTTIN, .job_control = true, .error_file = errors.path()});
    answer_on_one_line(s, 1, "10000 8 10 12");
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_in_the_background());
    // The system cannot stop the read, so it fails: the program ends, it does not retry.
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(errors.text(), read_failure("Input/output error"));
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, keys_typed_ahead_of_a_stop_are_echoed_once_after_fg) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    // Ctrl-Z drops the line typed before it and stops the program; " 5 3 4" is still unread.
    s.type("10000\x1a 5 3 4");
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type(" 12");  // the terminal echoes these
    ASSERT_TRUE(s.wait_for("^Z 12"));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The program echoes the keys typed ahead once it reads them, after the terminal's echo.
    EXPECT_NE(s.screen().find(first_prompt + "10000^Z 12 5 3 4\r\n" + prompts_after_the_amount),
              std::string::npos)
        << testing::PrintToString(s.screen());
}

// A signal key while output is stopped with ^S: the terminal starts output again and sends the
// signal at once, as the terminal's own line editing does, and shows the key's echo.
struct stopped_output_signal {
    const char* name;
    std::string key;
    std::string echo;
    int signal_number;
    bool stops;  // the signal stops the program; otherwise it ends it
};

void PrintTo(const stopped_output_signal& c, std::ostream* os) {
    *os << c.name;
}

class terminal_signal_key_after_stop_key : public testing::TestWithParam<stopped_output_signal> {};

TEST_P(terminal_signal_key_after_stop_key, restarts_the_output_and_sends_the_signal_at_once) {
    const stopped_output_signal& c = GetParam();
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("12");
    ASSERT_TRUE(s.wait_for(amount_prompt + "12"));
    s.type("\x13");  // ^S: the terminal stops its output
    ASSERT_TRUE(s.wait_input_taken());
    s.type(c.key);
    if (c.stops) {
        ASSERT_EQ(s.wait_stop(), c.signal_number);
        EXPECT_TRUE(s.settings_unchanged());
        ASSERT_TRUE(s.shell_takes_terminal());
        ASSERT_TRUE(s.continue_program());
        answer_on_one_line(s, 1, "10000 8 10 12");
        s.type("n");
        EXPECT_EQ(s.wait_exit(), 0);
    } else {
        EXPECT_EQ(s.wait_exit(), 128 + c.signal_number);
    }
    EXPECT_NE(s.screen().find(amount_prompt + "12" + c.echo), std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    keys, terminal_signal_key_after_stop_key,
    testing::Values(stopped_output_signal{"interrupt", "\x03", "^C", SIGINT, false},
                    stopped_output_signal{"quit", "\x1c", "^\\", SIGQUIT, false},
                    stopped_output_signal{"suspend", "\x1a", "^Z", SIGTSTP, true}),
    [](const testing::TestParamInfo<stopped_output_signal>& info) { return info.param.name; });

// A script run in the background (loan < script > out &): the answers' echo is a write on the
// terminal beside standard output, skipped while the program is not in the terminal's
// foreground process group, so that it never stops the script (with tostop) and shows nothing
// on the screen; standard output holds the whole dialogue, as in the foreground.
class terminal_background_script : public testing::TestWithParam<bool> {};

TEST_P(terminal_background_script, writes_nothing_on_the_terminal_and_never_stops) {
    const bool tostop = GetParam();
    const temporary_file output;  // standard output's file
    pty_session s(session_options{.output_file = output.path(),
                                  .job_control = true,
                                  .input_from_pipe = true,
                                  .change_settings = [tostop](termios& t) {
                                      if (tostop) {
                                          t.c_lflag |= TOSTOP;
                                      }
                                  }});
    ASSERT_TRUE(s.shell_takes_terminal());  // the program is a background job from here on
    s.feed("10000 8 10 12\ny5000 12 2 4\nn");
    s.end_feed();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), "");
    // The second cycle is the loan of 5000 at 12 % for 2 years, 4 payments a year.
    EXPECT_EQ(output.text(), titles + default_cycle + cycle("712.282", "698.255", "5698.255"));
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(tostop, terminal_background_script, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "with_tostop" : "without_tostop";
                         });

// Stopped with its group left in the foreground (no job-control shell takes the terminal), the
// program has given the terminal back its own line editing, which holds only what is typed
// while stopped: an erase key then cannot reach the part of the line typed before the stop,
// which the screen still shows and the program reads, as the manual says. 1234 at 9 % for 11
// years, 6 payments a year: 1234 * 0.015 / (1 - 1.015^-66) = 29.584.
TEST(terminal, an_erase_key_typed_while_stopped_leaves_the_line_typed_before) {
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("123");
    ASSERT_TRUE(s.wait_for(amount_prompt + "123"));
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    // The first erase finds the terminal's line empty: it erases nothing and shows nothing.
    // The 5 and its erase show that the terminal has taken both.
    s.type(
        "\x7f"
        "5\x7f");
    ASSERT_TRUE(s.wait_for(amount_prompt + "1235\b \b"));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("4 9 11 6\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find(amount_prompt + "1235\b \b4 9 11 6\r\n" + prompts_after_the_amount +
                              with_cr_lf(payment_line("29.584"))),
              std::string::npos)
        << testing::PrintToString(s.screen());
    EXPECT_TRUE(s.settings_unchanged());
}

}  // namespace
