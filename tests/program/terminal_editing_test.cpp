// The program's line editing at a real terminal, held against the terminal's own: the same keys,
// with the same settings, typed into the kernel's canonical mode (a pseudo-terminal read by
// this test) and into the program. The screen the kernel shows is the screen the program must
// show, and the line the kernel hands out, typed plainly into the program, must give the same
// loan.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "support/pty_session.h"

namespace {

using namespace terminal_testing;
using namespace std::chrono_literals;

// Reads what `fd` gives until nothing more comes for a while.
std::string read_until_quiet(int fd) {
    std::string text;
    char buffer[4096];
    for (pollfd ready{fd, POLLIN, 0}; poll(&ready, 1, 100) == 1;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

struct kernel_result {
    std::string screen;                // the echo after the prompt
    std::vector<std::string> by_step;  // the echo after the prompt as each step left it
    std::string lines;                 // what a reader of the terminal got
};

// The keys typed into the kernel's canonical mode: a pseudo-terminal with the settings of a
// terminal fresh from the system changed by `change`, the prompt written on it first (so the
// kernel knows the column the line starts at), each step typed and its echo read before the
// next.
kernel_result kernel_editing(const std::vector<std::string>& steps,
                             const std::function<void(termios&)>& change) {
    kernel_result result;
    int master = -1;
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty: " << std::strerror(errno);
        return result;
    }
    termios settings{};
    tcgetattr(terminal, &settings);
    if (change) {
        change(settings);
    }
    tcsetattr(terminal, TCSANOW, &settings);
    const std::string prompt = "\n" + amount_prompt;
    EXPECT_EQ(write(terminal, prompt.data(), prompt.size()), static_cast<ssize_t>(prompt.size()));
    read_until_quiet(master);
    for (const std::string& keys : steps) {
        EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        result.screen += read_until_quiet(master);
        result.by_step.push_back(result.screen);
    }
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    char buffer[8192];
    for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        result.lines.append(buffer, static_cast<std::size_t>(got));
    }
    close(master);
    close(terminal);
    return result;
}

// The screen of the program after its first prompt when `line` is typed plainly (one write,
// no editing keys) and Enter, up to the answer n.
std::string screen_after_plain_line(const std::string& line) {
    pty_session s;
    answer_on_one_line(s, 1, line);
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    const std::string before = shown_titles + first_prompt + line + "\r\n";
    EXPECT_EQ(s.screen().substr(0, before.size()), before);
    return s.screen().substr(std::min(before.size(), s.screen().size()));
}

struct editing_case {
    const char* name;
    std::function<void(termios&)> change;  // from the settings of a fresh terminal
    std::vector<std::string> steps;        // each typed at once, after the echo of the one before
    bool interrupts = false;               // the last key is the interrupt key
};

void PrintTo(const editing_case& c, std::ostream* os) {
    *os << c.name;
}

class terminal_editing : public testing::TestWithParam<editing_case> {};

TEST_P(terminal_editing, shows_the_screen_and_reads_the_line_of_the_terminals_own_editing) {
    const editing_case& c = GetParam();
    const kernel_result kernel = kernel_editing(c.steps, c.change);
    pty_session s(session_options{.change_settings = c.change});
    ASSERT_TRUE(s.wait_for(amount_prompt));
    ASSERT_EQ(kernel.by_step.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        s.type(c.steps[i]);
        if (i + 1 < c.steps.size()) {
            // The screen as the kernel showed it after the step, before the next is typed.
            ASSERT_TRUE(s.wait_for(shown_titles + first_prompt + kernel.by_step[i]))
                << testing::PrintToString(s.screen()) << " against "
                << testing::PrintToString(kernel.by_step[i]);
        }
    }
    if (c.interrupts) {
        EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
        EXPECT_EQ(s.screen(), shown_titles + first_prompt + kernel.screen);
        EXPECT_EQ(kernel.lines, "");
        return;
    }
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    ASSERT_FALSE(kernel.lines.empty());
    ASSERT_EQ(kernel.lines.back(), '\n');
    const std::string line = kernel.lines.substr(0, kernel.lines.size() - 1);
    EXPECT_EQ(s.screen(),
              shown_titles + first_prompt + kernel.screen + screen_after_plain_line(line))
        << "the kernel's line: " << line;
}

std::string name_of(const testing::TestParamInfo<editing_case>& info) {
    return info.param.name;
}

const auto fresh = [](termios&) {};

// Word erase takes the letters, digits and underscores of a word and what stands after it
// (blanks, points, signs): "8.25" loses only "25".
INSTANTIATE_TEST_SUITE_P(
    word_erase, terminal_editing,
    testing::Values(
        editing_case{"after_a_point", fresh, {"10000 8.25\x17", "5 10 12\r"}},
        editing_case{"after_a_sign", fresh, {"10000 8 10 -1\x17", "12\r"}},
        editing_case{"after_an_exponent_sign", fresh, {"1e+4\x17", "2e4 8 10 12\r"}},
        editing_case{"an_underscore_is_part_of_the_word", fresh, {"10000 8 10 12.5_x\x17", "6\r"}},
        editing_case{
            "signs_and_blanks_after_the_word_go_with_it", fresh, {"10000 8 10 12 +-. \x17", "6\r"}},
        editing_case{"a_utf8_character_by_its_first_byte",
                     [](termios& t) { t.c_iflag |= static_cast<tcflag_t>(IUTF8); },
                     {"10000 8 10 2\xc3\xa9\xc3\x97\x17", "4\r"}}),
    name_of);

// Erasing a tab goes back to where it began, with tab stops counted from the screen's first
// column: the prompt before the line counts.
INSTANTIATE_TEST_SUITE_P(
    tab_erase, terminal_editing,
    testing::Values(editing_case{"after_a_character", fresh, {"1\t\x7f", "2 8 10 12\r"}},
                    editing_case{"first_on_the_line", fresh, {"\t\x7f", "10000 8 10 12\r"}},
                    editing_case{"two_tabs", fresh, {"1\t\t\x7f\x7f", "2 8 10 12\r"}},
                    editing_case{"after_kill", fresh, {"55\x15", "1\t\x7f", "2 8 10 12\r"}},
                    editing_case{"after_word_erase", fresh, {"55\x17", "1\t\x7f", "2 8 10 12\r"}},
                    editing_case{"a_literal_tab", fresh, {"1\x16\t\x7f", "2 8 10 12\r"}},
                    editing_case{"after_kill_on_a_line_of_its_own",
                                 [](termios& t) { t.c_lflag &= ~static_cast<tcflag_t>(ECHOKE); },
                                 {"55\x15", "1\t\x7f", "2 8 10 12\r"}},
                    editing_case{"after_reprint", fresh, {"1\x12", "\t\x7f", "2 8 10 12\r"}}),
    name_of);

const auto echoprt = [](termios& t) { t.c_lflag |= static_cast<tcflag_t>(ECHOPRT); };

// With echoprt, what is erased is shown again between \ and /.
INSTANTIATE_TEST_SUITE_P(
    echoprt, terminal_editing,
    testing::Values(
        editing_case{"erase_without_echoe",
                     [](termios& t) {
                         t.c_lflag |= static_cast<tcflag_t>(ECHOPRT);
                         t.c_lflag &= ~static_cast<tcflag_t>(ECHOE);
                     },
                     {"1234\x7f\x7f", "5 8 10 12\r"}},
        editing_case{"erase", echoprt, {"1234\x7f\x7f", "5 8 10 12\r"}},
        editing_case{"word_erase", echoprt, {"10000 8 10 12 34\x17", "\r"}},
        editing_case{"kill", echoprt, {"321\x15", "10000 8 10 12\r"}},
        editing_case{"erasing_past_the_start", echoprt, {"12\x7f\x7f\x7f", "10000 8 10 12\r"}},
        editing_case{
            "a_tab_and_a_control_character", echoprt, {"9\t\x01\x7f\x7f\x7f", "10000 8 10 12\r"}},
        editing_case{"then_literal_next", echoprt, {"12\x7f", "\x16", "3 8 10 12\r"}}),
    name_of);

// A special key set to a printable character shows as that character.
INSTANTIATE_TEST_SUITE_P(
    printable_keys, terminal_editing,
    testing::Values(editing_case{"kill_without_echoke",
                                 [](termios& t) {
                                     t.c_cc[VKILL] = '@';
                                     t.c_lflag &= ~static_cast<tcflag_t>(ECHOKE);
                                 },
                                 {"123@", "4 8 10 12\r"}},
                    editing_case{"erase_without_echoe",
                                 [](termios& t) {
                                     t.c_cc[VERASE] = '#';
                                     t.c_lflag &= ~static_cast<tcflag_t>(ECHOE);
                                 },
                                 {"123#4 8 10 12\r"}},
                    editing_case{
                        "interrupt", [](termios& t) { t.c_cc[VINTR] = 'q'; }, {"12", "q"}, true}),
    name_of);

}  // namespace
