// The races of a stop signal or a typed byte with the terminal session's own steps, each made
// repeatable: the program built with its race points acting (platform/posix/race_point_actions.cpp)
// stops, or is held, at the named point, and the test types and continues it from there. Each byte
// must show once and the line must be the bytes typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/pty_session.h"
#include "support/terminal_typing.h"

namespace {

using namespace terminal_testing;

const std::string row_one = shown_report("121.328", "4559.307", "14559.307");

// For its lifetime, the programs started act at `plan` (a point, a pass and an action).
class race_at {
  public:
    explicit race_at(const char* plan) { setenv("LOAN_RACE_AT", plan, 1); }
    ~race_at() { unsetenv("LOAN_RACE_AT"); }
    race_at(const race_at&) = delete;
    race_at& operator=(const race_at&) = delete;
};

// The bytes the screen shows between the first prompt and `end`, in order of their value.
std::string shown_sorted(const std::string& screen, const std::string& end) {
    const std::size_t start = screen.find(first_prompt);
    const std::size_t stop = screen.find(end);
    if (start == std::string::npos || stop == std::string::npos || stop < start) {
        return "(not shown)";
    }
    std::string shown =
        screen.substr(start + first_prompt.size(), stop - start - first_prompt.size());
    std::sort(shown.begin(), shown.end());
    return shown;
}

TEST(terminal_race, a_stop_just_after_a_byte_is_read_comes_after_it_is_counted) {
    const race_at plan("after_read 1 stop");
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    kill(s.pid(), SIGTSTP);
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type("1");  // the terminal echoes it
    ASSERT_TRUE(s.wait_for(first_prompt + "1"));
    ASSERT_TRUE(s.continue_program());
    // The program reads the 1 and is stopped right after the read, before it counts the byte as
    // one the terminal echoed: the stop must wait for the count.
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("0000 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), shown_titles + first_prompt + "10000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal_race, a_stop_just_after_the_wait_finds_a_byte_leaves_it_to_be_echoed) {
    const race_at plan("after_poll 1 stop");
    pty_session s(session_options{.job_control = true});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("1");  // in the program's mode: found waiting, and the program stops before the read
    ASSERT_EQ(s.wait_stop(), SIGTSTP);
    ASSERT_TRUE(s.shell_takes_terminal());
    s.type("0000");  // the terminal echoes these
    ASSERT_TRUE(s.wait_for(first_prompt + "0000"));
    ASSERT_TRUE(s.continue_program());
    ASSERT_TRUE(s.wait_for_key_read());
    s.type(" 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    // The 1 came before the stop and is the program's to echo, after the terminal's echo of
    // the rest: each shows once, and the line is 10000.
    EXPECT_EQ(shown_sorted(s.screen(), " 8 10 12\r\n"), "00001")
        << testing::PrintToString(s.screen());
    EXPECT_NE(s.screen().find(prompts_after_the_amount + row_one + "n"), std::string::npos);
    EXPECT_TRUE(s.settings_unchanged());
}

TEST(terminal_race, a_byte_typed_during_the_switch_to_the_session_mode_is_echoed_once) {
    const race_at plan("within_switch 1 pause");
    pty_session s(session_options{.job_control = true});
    // Held in its first switch, with the terminal in the user's settings without canonical
    // input: the terminal echoes what comes, and does not edit it.
    ASSERT_EQ(s.wait_stop(), SIGSTOP);
    s.type("1");
    ASSERT_TRUE(s.wait_for("1"));
    ASSERT_TRUE(s.continue_in_the_background());  // SIGCONT only: it keeps the terminal
    ASSERT_TRUE(s.wait_for(amount_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("0000 8 10 12\r");
    ASSERT_TRUE(s.wait_for(continue_prompt));
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen(), "1" + shown_titles + first_prompt + "0000 8 10 12\r\n" +
                              prompts_after_the_amount + row_one + "n");
    EXPECT_TRUE(s.settings_unchanged());
}

}  // namespace
