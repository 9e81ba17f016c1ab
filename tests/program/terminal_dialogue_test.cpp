// Runs the built executable at a real terminal (a pseudo-terminal), types as a user would and
// compares what the screen shows: the dialogue, its keys and its line editing, the terminal's
// settings followed, hang-ups and output that cannot be written. Every wait is bounded, so a
// hung program fails the test.
#include <gtest/gtest.h>

#include <string>

#include "support/pty_session.h"
#include "support/terminal_typing.h"

namespace {

using namespace terminal_testing;
using namespace std::chrono_literals;

const std::string row_one = shown_report("121.328", "4559.307", "14559.307");
// The first cycle's terms typed one a line, as the terminal echoes them after the first prompt.
const std::string typed_first_terms =
    "10000\r\n" + rate_prompt + "8\r\n" + years_prompt + "10\r\n" + payments_prompt + "12\r\n";

TEST(terminal, two_cycles_show_exactly_what_a_user_sees) {
    pty_session s;
    answer_prompts(s, 1, "10000", "8", "10", "12");
    s.type("y");
    answer_on_one_line(s, 2, "100000 5 30 12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The terminal echoes the typed numbers and their Enter; the program echoes the keys.
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + typed_first_terms + row_one + "y" +
                              first_prompt + "100000 5 30 12\r\n" + prompts_after_the_amount +
                              shown_report("536.826", "93257.250", "193257.250") + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, y_and_Y_go_on) {
    pty_session s;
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
    std::string keys;    // typed with one write, as a terminal sends one key
    std::string echo;    // what the program shows for the key
    std::string unread;  // what is left in the terminal's input queue after the program
};

void PrintTo(const ending_key& k, std::ostream* os) {
    *os << k.name;
}

class terminal_key : public testing::TestWithParam<ending_key> {};

TEST_P(terminal_key, other_keys_end_at_once_without_enter) {
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type(GetParam().keys);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + GetParam().echo);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.unread_input(), GetParam().unread);
}

// The whole key is read, the answer comes from its first byte, and control codes show in caret
// notation (the code plus 64: ESC 27 as ^[, Ctrl-C 3 as ^C, Ctrl-N 14 as ^N, 127 as ^?). A key
// typed after the answer key stays for whatever reads the terminal next.
INSTANTIATE_TEST_SUITE_P(
    keys, terminal_key,
    testing::Values(ending_key{"n", "n", "n", ""}, ending_key{"N", "N", "N", ""},
                    ending_key{"enter", "\r", "\r", ""}, ending_key{"escape", "\x1b", "^[", ""},
                    ending_key{"ctrl_c", "\x03", "^C", ""}, ending_key{"ctrl_d", "\x04", "^D", ""},
                    ending_key{"ctrl_n", "\x0e", "^N", ""}, ending_key{"delete", "\x7f", "^?", ""},
                    ending_key{"up_arrow", "\x1b[A", "^[[A", ""},
                    ending_key{"f1", "\x1bOP", "^[OP", ""},
                    ending_key{"f5", "\x1b[15~", "^[[15~", ""},
                    ending_key{"linux_console_f1", "\x1b[[A", "^[[[A", ""},
                    ending_key{"alt_x", "\x1bx", "^[x", ""},
                    ending_key{"two_byte_character", "\xc3\xa9", "\xc3\xa9", ""},
                    ending_key{"three_byte_character", "\xe2\x82\xac", "\xe2\x82\xac", ""},
                    ending_key{"n_then_more", "nls\r", "n", "ls\r"},
                    ending_key{"up_arrow_then_more", "\x1b[Als\r", "^[[A", "ls\r"},
                    ending_key{"character_then_more", "\xc3\xa9ls\r", "\xc3\xa9", "ls\r"},
                    ending_key{"alt_up", "\x1b\x1b[A", "^[^[[A", ""},
                    ending_key{"alt_up_then_more", "\x1b\x1b[Als\r", "^[^[[A", "ls\r"},
                    ending_key{"shift_f1", "\x1bO2P", "^[O2P", ""},
                    ending_key{"shift_f1_then_more", "\x1bO2Pls\r", "^[O2P", "ls\r"},
                    ending_key{"mouse_report_then_more", "\x1b[M !!ls\r", "^[[M !!", "ls\r"},
                    // U+009B shows as the byte 0x9B: M- and ESC's caret form.
                    ending_key{"c1_introducer_character", "\xc2\x9b", "M-^[", ""},
                    ending_key{"u07ff_then_more", "\xdf\xbfls\r", "\xdf\xbf", "ls\r"},
                    ending_key{"full_width_a_then_more", "\xef\xbc\xa1ls\r", "\xef\xbc\xa1",
                               "ls\r"}),
    [](const testing::TestParamInfo<ending_key>& info) { return info.param.name; });

TEST(terminal, letters_repeat_the_report_without_waiting) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("abc\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("y");
    // The second cycle fails on the same letter: no number is typed, yet it reports again.
    ASSERT_TRUE(s.wait_for(continue_prompt, 2));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "abc\r\n" + prompts_after_the_amount +
                              row_one + "y" + first_prompt + prompts_after_the_amount + row_one +
                              "n");
}

TEST(terminal, redirected_output_keeps_the_key_echo_on_the_screen) {
    char dir_template[] = "/tmp/loan-terminal-XXXXXX";
    const std::string file = std::string(mkdtemp(dir_template)) + "/out";
    {
        pty_session s(session_options{.output_file = file});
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
    EXPECT_EQ(written.str(), titles + default_cycle);
    std::remove(file.c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());
}

TEST(terminal, a_terminal_that_is_not_the_controlling_one_still_gives_one_key) {
    pty_session s(session_options{.not_controlling = true});
    answer_on_one_line(s, 1, "10000 8 10 12");  // waits for one-key mode
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
    // Without a controlling terminal the numbers and the key are echoed on the terminal of
    // standard input.
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
}

TEST(terminal, output_to_a_pipe_shows_each_prompt_before_the_wait) {
    pty_session s(session_options{.output_to_pipe = true});
    // Each prompt comes through the pipe before its answer is typed.
    for (const auto& [prompt, answer] :
         {std::pair{amount_prompt, "10000\r"}, std::pair{rate_prompt, "8\r"},
          std::pair{years_prompt, "10\r"}, std::pair{payments_prompt, "12\r"}}) {
        ASSERT_TRUE(s.wait_for_output(prompt)) << prompt;
        s.type(answer);
    }
    ASSERT_TRUE(s.wait_for_output(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.output(), titles + default_cycle);
    EXPECT_EQ(s.screen(), "10000\r\n8\r\n10\r\n12\r\nn");
}

TEST(terminal, output_to_a_full_device_stops_before_the_first_wait) {
    pty_session s(session_options{.output_file = "/dev/full"});
    // Nothing is typed: the program must not wait for the first number.
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(s.screen(), with_cr_lf(write_failure("No space left on device")));
    EXPECT_TRUE(s.settings_unchanged());
}

// The same two loans typed at any speed give the same screen: 10000, 8, 10, 12 and 5000, 12,
// 2, 4 (the first and third worked loans), the answer y between them and n at the end.

// The screen of slow typing: each number echoed where it is read, each key after its
// question.
const std::string two_loans_typed_slowly =
    shown_titles + first_prompt + typed_first_terms + row_one + "y" + first_prompt + "5000\r\n" +
    rate_prompt + "12\r\n" + years_prompt + "2\r\n" + payments_prompt + "4\r\n" +
    shown_report("712.282", "698.255", "5698.255") + "n";

// Keys typed at once, after the screen shows `prompt` for the `count`-th time.
struct typing_step {
    std::string prompt;
    int count;
    std::string keys;
};

struct typing_case {
    const char* name;
    std::vector<typing_step> steps;
};

void PrintTo(const typing_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_typing_speed : public testing::TestWithParam<typing_case> {};

TEST_P(terminal_typing_speed, gives_the_screen_of_slow_typing) {
    pty_session s;
    for (const typing_step& step : GetParam().steps) {
        ASSERT_TRUE(s.wait_for(step.prompt, step.count)) << step.prompt << step.count;
        s.type(step.keys);
    }
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), two_loans_typed_slowly);
    EXPECT_TRUE(s.settings_unchanged());
    EXPECT_EQ(s.unread_input(), "");
}

INSTANTIATE_TEST_SUITE_P(
    two_loans, terminal_typing_speed,
    testing::Values(typing_case{"slowly",
                                {{amount_prompt, 1, "10000\r"},
                                 {rate_prompt, 1, "8\r"},
                                 {years_prompt, 1, "10\r"},
                                 {payments_prompt, 1, "12\r"},
                                 {continue_prompt, 1, "y"},
                                 {amount_prompt, 2, "5000\r"},
                                 {rate_prompt, 2, "12\r"},
                                 {years_prompt, 2, "2\r"},
                                 {payments_prompt, 2, "4\r"},
                                 {continue_prompt, 2, "n"}}},
                    typing_case{"pasted_whole",
                                {{amount_prompt, 1, "10000\r8\r10\r12\ry5000\r12\r2\r4\rn"}}},
                    typing_case{"the_answer_and_the_next_loan_typed_at_once",
                                {{amount_prompt, 1, "10000\r"},
                                 {rate_prompt, 1, "8\r"},
                                 {years_prompt, 1, "10\r"},
                                 {payments_prompt, 1, "12\r"},
                                 {continue_prompt, 1, "y5000\r12\r2\r4\rn"}}},
                    typing_case{"the_key_typed_as_the_question_shows",
                                {{amount_prompt, 1, "10000\r"},
                                 {rate_prompt, 1, "8\r"},
                                 {years_prompt, 1, "10\r"},
                                 {payments_prompt, 1, "12\ry"},
                                 {amount_prompt, 2, "5000\r"},
                                 {rate_prompt, 2, "12\r"},
                                 {years_prompt, 2, "2\r"},
                                 {payments_prompt, 2, "4\rn"}}},
                    typing_case{"pasted_in_two_parts",
                                {{amount_prompt, 1, "10000\r8\r10\r12\ry50"},
                                 {amount_prompt, 2, "00\r12\r2\r4\rn"}}}),
    [](const testing::TestParamInfo<typing_case>& info) { return info.param.name; });

TEST(terminal, lines_are_edited_with_the_terminals_own_keys) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    // Delete erases a character, Ctrl-W a word, Ctrl-U the line; a UTF-8 character goes whole.
    s.type(
        "99\x15"
        "1000\xc3\xa9\x7f"
        "1\x7f"
        "0 8 7\x17"
        "10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt +
                              "99\b \b\b \b1000\xc3\xa9\b \b1\b \b0 8 7\b \b10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
}

TEST(terminal, the_users_echo_setting_is_followed) {
    pty_session s(session_options{
        .change_settings = [](termios& t) { t.c_lflag &= ~static_cast<tcflag_t>(ECHO); }});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("10000 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The numbers are not shown; the key is, as it always is.
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

// With istrip the eighth bit of every byte typed is cleared, of the answer as of the numbers, as
// a reader of the terminal in the user's own settings gets them.
TEST(terminal, istrip_clears_the_eighth_bit_of_numbers_and_of_the_answer) {
    pty_session s(session_options{
        .change_settings = [](termios& t) { t.c_iflag |= static_cast<tcflag_t>(ISTRIP); }});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type(
        "\xb1"
        "0000 8 10 12\r");  // 0xB1 with its eighth bit cleared is the digit 1
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("\xf9");  // y with its eighth bit set: y, and the dialogue goes on
    answer_on_one_line(s, 2, "10000 8 10 12");
    s.type("\xc3\xa9");  // the bytes of \u00e9 stripped are C and ): C is a whole key
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "y" + first_prompt +
                              "10000 8 10 12\r\n" + prompts_after_the_amount + row_one + "C");
    EXPECT_TRUE(s.settings_unchanged());
    // The second byte is left for the next reader as it came, in the session mode.
    EXPECT_EQ(s.unread_input(), "\xa9");
}

TEST(terminal, iuclc_takes_the_letters_of_numbers_in_lower_case) {
    pty_session s(session_options{
        .change_settings = [](termios& t) { t.c_iflag |= static_cast<tcflag_t>(IUCLC); }});
    answer_on_one_line(s, 1, "1E4 8 10 12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "1e4 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal, a_hang_up_at_the_key_read_is_a_read_failure) {
    const temporary_file errors;
    pty_session s(session_options{.ignored_signal = SIGHUP, .error_file = errors.path()});
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.hang_up();
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(errors.text(), read_failure("Input/output error"));
}

TEST(terminal, a_hang_up_in_the_middle_of_a_key_ends_it) {
    const temporary_file errors;
    pty_session s(session_options{.ignored_signal = SIGHUP, .error_file = errors.path()});
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type("\x1b");  // the first byte of a longer key: its rest never comes
    s.hang_up();
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(errors.text(), read_failure("Input/output error"));
}

TEST(terminal, a_hang_up_at_a_number_prompt_is_a_read_failure) {
    const temporary_file errors;
    pty_session s(session_options{.ignored_signal = SIGHUP, .error_file = errors.path()});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.hang_up();
    EXPECT_EQ(s.wait_exit(), 1);
    // The report cannot be written on a terminal that is gone: both failures are named.
    EXPECT_EQ(errors.text(),
              read_failure("Input/output error") + write_failure("Input/output error"));
}

TEST(terminal, scripted_keys_beyond_the_open_file_limit_are_all_echoed) {
    // A sanitizer's leak check at the end would need files of its own.
    const no_leak_check quiet_end;
    pty_session s(session_options{.input_from_pipe = true});
    s.feed("10000 8 10 12\ny");
    ASSERT_TRUE(s.wait_for(continue_prompt + "y"));
    // From now on the program cannot open any file: the terminal for the echo must be open
    // already, once for all the keys.
    const rlimit none_more{3, 3};
    ASSERT_EQ(prlimit(s.pid(), RLIMIT_NOFILE, &none_more, nullptr), 0);
    constexpr int keys = 20;
    std::string script;
    for (int key = 1; key < keys; ++key) {
        script += "10000 8 10 12\ny";
    }
    s.feed(script + "10000 8 10 12\nn\n");
    s.end_feed();
    EXPECT_EQ(s.wait_exit(), 0);
    const std::string answered = continue_prompt + "y\r\n";
    int echoed = 0;
    for (auto at = s.screen().find(answered); at != std::string::npos;
         at = s.screen().find(answered, at + 1)) {
        ++echoed;
    }
    EXPECT_EQ(echoed, keys);
    EXPECT_EQ(s.screen().substr(s.screen().size() - continue_prompt.size() - 1),
              continue_prompt + "n");
}

TEST(terminal, end_of_file_at_a_number_prompt_ends_the_number_input) {
    pty_session s;
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("\x04");  // Ctrl-D on an empty line: every number read fails, the key is still read
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + prompts_after_the_amount + row_one + "n");
}

// With flow control on (ixon, as a fresh terminal has it), the stop key pauses the output and
// the start key lets it go on; neither is input. Keys typed with `at_question` after the first
// loan's line, then the start key after a pause in which the report may not show.
struct flow_control_case {
    const char* name;
    std::string keys;        // typed with the line of the first loan, at once
    std::string last_shown;  // what the screen shows when the start key is typed
    std::string then;        // typed after the start key, at the key read
};

void PrintTo(const flow_control_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_flow_control : public testing::TestWithParam<flow_control_case> {};

TEST_P(terminal_flow_control, the_stop_key_pauses_the_output_and_is_no_input) {
    const flow_control_case& c = GetParam();
    pty_session s;
    ASSERT_TRUE((s.settings().c_iflag & IXON) != 0);
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("10000 8 10 12\r" + c.keys);
    s.read_awhile(400ms);
    EXPECT_EQ(s.screen().find(c.last_shown + continue_prompt), std::string::npos)
        << "output went on while stopped: " << testing::PrintToString(s.screen());
    s.type("\x11");
    ASSERT_TRUE(s.wait_for(continue_prompt, 1));
    s.type(c.then);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(
        s.screen().substr(s.screen().size() - c.last_shown.size() - continue_prompt.size() - 1),
        c.last_shown + continue_prompt + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    keys, terminal_flow_control,
    testing::Values(
        // ^S right after the last number's Enter: the report waits, the key read goes on.
        flow_control_case{"stop_after_the_last_number", "\x13",
                          with_cr_lf(report("121.328", "4559.307", "14559.307")), "n"},
        // y, ^S, then two more loans pasted: their reports wait for ^Q.
        flow_control_case{"stop_before_a_paste",
                          "y\x13"
                          "5000 12 2 4\ry5000 12 2 4\r",
                          with_cr_lf(report("712.282", "698.255", "5698.255")), "n"}),
    [](const testing::TestParamInfo<flow_control_case>& info) { return info.param.name; });

// A terminal left in bracketed-paste mode by another program puts ESC [ 200 ~ before a paste
// and ESC [ 201 ~ after it. At the question the marks are no keys: the paste's first key is the
// answer, as when the same text is typed, and the rest of the paste is read as typed. The end
// mark is dropped whenever it comes: with the answer, on the number line after it, at the next
// question, or after an answer that ends the program, so none of it is left for the shell. A
// paste begun at a number prompt has both its marks dropped from the line.
struct paste_case {
    const char* name;
    std::string pasted;  // at the first question
    std::string typed;   // then at the second cycle's first prompt
    std::string then;    // typed at the second question
    std::string unread;
    std::string shown = "5000 12 2 4\r\n";  // the second loan's line as the screen shows it
};

void PrintTo(const paste_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_bracketed_paste : public testing::TestWithParam<paste_case> {};

TEST_P(terminal_bracketed_paste, the_marks_are_no_keys) {
    const paste_case& c = GetParam();
    pty_session s;
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type(c.pasted);
    if (!c.typed.empty()) {
        ASSERT_TRUE(s.wait_for(amount_prompt, 2));
        s.type(c.typed);
    }
    ASSERT_TRUE(s.wait_for(continue_prompt, 2));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type(c.then);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "y" + first_prompt + c.shown +
                              prompts_after_the_amount +
                              shown_report("712.282", "698.255", "5698.255") + "n");
    EXPECT_EQ(s.unread_input(), c.unread);
}

INSTANTIATE_TEST_SUITE_P(
    pastes, terminal_bracketed_paste,
    testing::Values(
        paste_case{"answer_and_loan", "\x1b[200~y5000 12 2 4\r\x1b[201~", "", "n", ""},
        paste_case{"ending_with_the_last_answer", "\x1b[200~y5000 12 2 4\r", "", "n\x1b[201~", ""},
        paste_case{"answer_alone", "\x1b[200~y\x1b[201~", "5000 12 2 4\r", "n", ""},
        paste_case{"end_mark_at_the_number_prompt", "\x1b[200~y", "\x1b[201~5000 12 2 4\r", "n",
                   ""},
        paste_case{"last_answer_alone", "\x1b[200~y\x1b[201~", "5000 12 2 4\r",
                   "\x1b[200~n\x1b[201~", ""},
        paste_case{"last_answer_and_more", "\x1b[200~y\x1b[201~", "5000 12 2 4\r",
                   "\x1b[200~nls\r\x1b[201~", ""},
        // Another key that begins with Escape is no mark: it is edited as typed
        // (ESC DEL, as Alt-Backspace sends it: the ^[ shown, then erased a column at
        // a time, as the terminal does), and the paste stays open.
        paste_case{"other_escape_key_at_the_number_prompt", "\x1b[200~y",
                   "5\x1b\x7f"
                   "000 12 2 4\r",
                   "n", "", "5^[\b \b\b \b000 12 2 4\r\n"},
        paste_case{"last_answer_then_typed", "\x1b[200~y\x1b[201~", "5000 12 2 4\r",
                   "\x1b[200~n\x1b[201~ls\r", "ls\r"},
        paste_case{"at_the_number_prompt", "y", "\x1b[200~5000 12 2 4\r\x1b[201~", "n", ""},
        paste_case{"at_the_number_prompt_without_its_line_end", "y",
                   "\x1b[200~5000 12 2 4\x1b[201~\r", "n", ""},
        // Without a paste, an Escape key is edited as typed, as ever.
        paste_case{"escape_key_at_the_number_prompt", "y",
                   "5\x1b\x7f"
                   "000 12 2 4\r",
                   "n", "", "5^[\b \b\b \b000 12 2 4\r\n"}),
    [](const testing::TestParamInfo<paste_case>& info) { return info.param.name; });

TEST(terminal, the_power_reports_on_standard_error_show_before_the_report) {
    // Standard error is unbuffered: at a terminal each report shows when it is made, during
    // the payment's computation, before the payment.
    pty_session s;
    answer_on_one_line(s, 1, "10000 12 8000 12");
    const std::string reports = "pow: OVERFLOW error\r\npow: OVERFLOW error\r\n";
    const std::size_t at = s.screen().find(reports);
    EXPECT_NE(at, std::string::npos) << testing::PrintToString(s.screen());
    EXPECT_LT(at, s.screen().find(with_cr_lf(payment_line("100.000"))));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(terminal, without_canonical_input_each_byte_is_handed_on_at_once) {
    pty_session s(session_options{
        .change_settings = [](termios& t) { t.c_lflag &= ~static_cast<tcflag_t>(ICANON); }});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("10000 ");  // no Enter: the blank ends the number, and the next prompt shows
    ASSERT_TRUE(s.wait_for(rate_prompt));
    s.type("8 10 12 ");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.settings_unchanged());
}

// Without canonical input the echo is the terminal's there: Enter shows as a line end (below), a
// UTF-8 letter as itself.
void without_canonical_input(termios& t) {
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON);
}

// The terms typed one a line, each at its prompt, show as at a fresh terminal: a terminal left
// non-blocking still waits for each answer, and without canonical input Enter is echoed as a
// line end.
struct one_term_a_line {
    const char* name;
    session_options options;
};

class terminal_one_term_a_line : public testing::TestWithParam<one_term_a_line> {};

TEST_P(terminal_one_term_a_line, shows_each_term_on_the_line_of_its_prompt) {
    pty_session s(GetParam().options);
    answer_prompts(s, 1, "10000", "8", "10", "12");
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + typed_first_terms + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    terminals, terminal_one_term_a_line,
    testing::Values(one_term_a_line{"non_blocking", {.nonblocking_input = true}},
                    one_term_a_line{"without_canonical_input",
                                    {.change_settings = without_canonical_input}}),
    [](const testing::TestParamInfo<one_term_a_line>& info) { return info.param.name; });

TEST(terminal, without_canonical_input_a_utf8_letter_is_echoed_as_itself) {
    pty_session s(session_options{.change_settings = without_canonical_input});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    s.type("\xc3\xa9");  // every read fails on it: the report of the start values
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(),
              shown_titles + first_prompt + "\xc3\xa9" + prompts_after_the_amount + row_one + "n");
}

TEST(terminal, a_hung_up_echo_terminal_with_answers_from_a_pipe_ends) {
    const temporary_file errors;
    pty_session s(session_options{.output_file = "/dev/null",
                                  .ignored_signal = SIGHUP,
                                  .error_file = errors.path(),
                                  .input_from_pipe = true});
    s.feed("10000 8 10 12\ny");
    ASSERT_TRUE(s.wait_for("y"));  // the key's echo
    s.hang_up();
    s.feed("10000 8 10 12\nn\n");  // the keys' echoes now fail; the answers go on
    s.end_feed();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(errors.text(), "");
}

// Standard error closed at the start, the answers from a pipe, standard output nowhere: the
// terminal the echo goes to takes the lowest descriptor free, 2, and is moved above the
// standard ones, so the power's reports (written on standard error, closed) never reach it.
// Only the answer's echo shows.
TEST(terminal, the_echo_terminal_never_stands_in_for_a_closed_standard_error) {
    pty_session s(
        session_options{.output_file = "/dev/null", .error_closed = true, .input_from_pipe = true});
    s.feed("10000 1e6 1000 12\nn\n");
    s.end_feed();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), "n");
}

TEST(terminal, a_hang_up_while_waiting_for_the_rest_of_a_key_is_a_read_failure) {
    const temporary_file errors;
    pty_session s(session_options{.ignored_signal = SIGHUP, .error_file = errors.path()});
    answer_on_one_line(s, 1, "10000 8 10 12");
    s.type("\x1b");  // the first byte of a longer key
    ASSERT_TRUE(s.wait_input_taken());
    s.hang_up();  // within the few tens of milliseconds the program waits for the rest
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(errors.text(), read_failure("Input/output error"));
}

// A tab is erased back to the column where it began, counted from the screen's last line end:
// the prompts count when standard output reaches the screen (the terminal, or a pipe, as through
// tee), and the program's own echoes always, the answer key's among them. Each case is the
// kernel's own screen for the same keys (stty sane, cat): the columns in the comments.
struct tab_erase_step {
    std::string shown;  // waited for, on the screen or (through_output) on standard output;
                        // nothing when empty
    std::string typed;
};

struct tab_erase_case {
    const char* name;
    session_options options;
    bool through_output;  // the prompts show on standard output, read from its pipe
    std::vector<tab_erase_step> steps;
    std::string echo;  // what the screen shows of the tab and its erase
};

void PrintTo(const tab_erase_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_tab_erase : public testing::TestWithParam<tab_erase_case> {};

TEST_P(terminal_tab_erase, goes_back_to_the_column_the_screen_was_at) {
    const tab_erase_case& c = GetParam();
    pty_session s(c.options);
    ASSERT_TRUE(s.wait_for_key_read());  // switched for the session: the program echoes
    for (const tab_erase_step& step : c.steps) {
        if (!step.shown.empty()) {
            ASSERT_TRUE(c.through_output ? s.wait_for_output(step.shown) : s.wait_for(step.shown))
                << step.shown;
        }
        s.type(step.typed);
    }
    ASSERT_TRUE(c.through_output || c.options.output_file ? s.wait_for(c.echo)
                                                          : s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find(c.echo), std::string::npos) << testing::PrintToString(s.screen());
}

const std::string erase_of_seven = std::string(7, '\b');

INSTANTIATE_TEST_SUITE_P(
    cases, terminal_tab_erase,
    testing::Values(
        // Two numbers on one line: the prompts for years (33) and payments (48) stand on one
        // screen line, so the tab goes from column 81 to 88.
        tab_erase_case{"prompts_answered_from_one_line",
                       {},
                       false,
                       {{amount_prompt, "10000\r"},
                        {rate_prompt, "8 10\r"},
                        {payments_prompt,
                         "\t\x7f"
                         "12\r"}},
                       years_prompt + payments_prompt + "\t" + erase_of_seven + "12\r\n"},
        // The end-of-file key hands over "1 " without a line end: the rate prompt (32) goes on
        // from column 37 + 2, and the tab from 71 to 72.
        tab_erase_case{"after_the_end_of_file_key",
                       {},
                       false,
                       {{amount_prompt, "1 \x04"},
                        {rate_prompt,
                         "\t\x7f"
                         "8 10 12\r"}},
                       amount_prompt + "1 " + rate_prompt + "\t\b8 10 12\r\n"},
        // Through a pipe (loan | tee f) the prompt (37) is on the screen: 1 at 37, the tab from
        // 38 to 40.
        tab_erase_case{"output_through_a_pipe",
                       {.output_to_pipe = true},
                       true,
                       {{amount_prompt,
                         "1\t\x7f"
                         "2 8 10 12\r"}},
                       "1\t\b\b2 8 10 12\r\n"},
        // To a file (loan > f) no prompt is on the screen, but the answer's echo is: y at 0,
        // 1 at 1, the tab from 2 to 8.
        tab_erase_case{"output_to_a_file_after_the_answer",
                       {.output_file = "/dev/null"},
                       false,
                       {{"", "10000 8 10 12\r"},
                        {"10000 8 10 12\r\n", "y"},
                        {"\r\ny",
                         "1\t\x7f"
                         "2 8 10 12\r"}},
                       "\r\ny1\t" + std::string(6, '\b') + "2 8 10 12\r\n"}),
    [](const testing::TestParamInfo<tab_erase_case>& info) { return info.param.name; });

}  // namespace
