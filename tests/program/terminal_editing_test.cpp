// The line editing at a real terminal, held against the terminal's own: every record of the
// editing table (support/editing_cases.h) taken from the kernel is typed, with its settings,
// into the kernel's canonical mode (a pseudo-terminal read by this test), which must still
// give exactly that screen and those lines; the cases typed at the program too must show the
// same screen there, and the line the kernel hands out, typed plainly into the program, must
// give the same loan.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/editing_cases.h"
#include "support/pty_session.h"
#include "support/terminal_typing.h"

namespace {

using namespace terminal_testing;
using editing_testing::editing_case;
using editing_testing::editing_cases;
using editing_testing::group_of;
using editing_testing::record_of;
using loan::line_settings;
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

// The settings of a fresh pseudo-terminal, `t`, changed where the line settings the case
// asks for differ from those of a fresh terminal, and of UTF-8, as the line editor takes
// every terminal to be.
termios terminal_settings_for(termios t, const editing_case& c) {
    const line_settings fresh;
    line_settings wanted;
    c.change(wanted);
    const auto set = [](tcflag_t& flags, tcflag_t flag, bool was, bool on) {
        if (on != was) {
            flags = on ? flags | flag : flags & ~flag;
        }
    };
    set(t.c_lflag, ICANON, fresh.canonical, wanted.canonical);
    set(t.c_lflag, ECHO, fresh.echo, wanted.echo);
    set(t.c_lflag, ECHOE, fresh.echo_erase, wanted.echo_erase);
    set(t.c_lflag, ECHOK, fresh.echo_kill, wanted.echo_kill);
    set(t.c_lflag, ECHOKE, fresh.echo_kill_erase, wanted.echo_kill_erase);
    set(t.c_lflag, ECHOCTL, fresh.echo_control, wanted.echo_control);
    set(t.c_lflag, ECHOPRT, fresh.echo_print, wanted.echo_print);
    set(t.c_lflag, ECHONL, fresh.echo_newline, wanted.echo_newline);
    set(t.c_lflag, ISIG, fresh.signals, wanted.signals);
    set(t.c_lflag, NOFLSH, fresh.no_flush, wanted.no_flush);
    set(t.c_lflag, IEXTEN, fresh.extended, wanted.extended);
    set(t.c_iflag, ISTRIP, fresh.strip, wanted.strip);
    set(t.c_iflag, IUCLC, fresh.lower_case, wanted.lower_case);
    set(t.c_iflag, IGNCR, fresh.ignore_cr, wanted.ignore_cr);
    set(t.c_iflag, ICRNL, fresh.cr_to_nl, wanted.cr_to_nl);
    set(t.c_iflag, INLCR, fresh.nl_to_cr, wanted.nl_to_cr);
    set(t.c_iflag, IXON, fresh.flow_control, wanted.flow_control);
    set(t.c_iflag, IUTF8, false, true);
    const std::pair<int line_settings::*, int> keys[] = {
        {&line_settings::erase, VERASE},        {&line_settings::kill, VKILL},
        {&line_settings::word_erase, VWERASE},  {&line_settings::end_of_file, VEOF},
        {&line_settings::literal_next, VLNEXT}, {&line_settings::reprint, VREPRINT},
        {&line_settings::interrupt, VINTR},     {&line_settings::quit, VQUIT},
        {&line_settings::suspend, VSUSP},       {&line_settings::end_of_line, VEOL},
        {&line_settings::end_of_line2, VEOL2},  {&line_settings::start, VSTART},
        {&line_settings::stop, VSTOP},
    };
    for (const auto& [key, index] : keys) {
        if (wanted.*key != fresh.*key) {
            t.c_cc[index] = wanted.*key == loan::no_character ? _POSIX_VDISABLE
                                                              : static_cast<cc_t>(wanted.*key);
        }
    }
    return t;
}

struct kernel_result {
    std::string screen;                // the echo after the prompt
    std::vector<std::string> by_step;  // the echo after the prompt as each step left it
    std::string lines;                 // each line a reader of the terminal got, and '|'
};

// The keys typed into the kernel's canonical mode: a pseudo-terminal with the settings the
// case asks for, a prompt of `start` columns written on it first (so the kernel knows the
// column the line starts at), each step typed and its echo read before the next. In canonical
// mode each read gives one line.
kernel_result kernel_editing(const editing_case& c) {
    kernel_result result;
    int master = -1;
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty: " << std::strerror(errno);
        return result;
    }
    termios settings{};
    tcgetattr(terminal, &settings);
    settings = terminal_settings_for(settings, c);
    tcsetattr(terminal, TCSANOW, &settings);
    const std::string prompt = "\n" + std::string(c.start, '>');
    EXPECT_EQ(write(terminal, prompt.data(), prompt.size()), static_cast<ssize_t>(prompt.size()));
    read_until_quiet(master);
    for (const std::string& keys : c.steps) {
        EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        result.screen += read_until_quiet(master);
        result.by_step.push_back(result.screen);
    }
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    char buffer[8192];
    for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        result.lines.append(buffer, static_cast<std::size_t>(got));
        result.lines += '|';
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

std::string name_of(const testing::TestParamInfo<editing_case>& info) {
    return info.param.name;
}

// Every record taken from the kernel: the kernel still gives its screen and its lines. (A
// signal key's signal is seen where the program is typed at.)
class kernel_editing_record : public testing::TestWithParam<editing_case> {};

// The bytes of the lines, without the marks that part them.
std::string unparted(std::string lines) {
    std::erase(lines, '|');
    return lines;
}

TEST_P(kernel_editing_record, is_what_the_kernel_gives) {
    const editing_case& c = GetParam();
    const kernel_result kernel = kernel_editing(c);
    EXPECT_EQ(kernel.screen, with_cr_lf(c.screen));
    line_settings settings;
    c.change(settings);
    if (settings.canonical) {
        EXPECT_EQ(kernel.lines, c.lines);
    } else {
        // Without canonical input a read gives whatever has come: the bytes count, in order.
        EXPECT_EQ(unparted(kernel.lines), unparted(c.lines));
    }
}

std::vector<editing_case> kernel_records() {
    std::vector<editing_case> cases;
    for (const editing_case& c : editing_cases) {
        if (c.record != record_of::editor) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(records, kernel_editing_record, testing::ValuesIn(kernel_records()),
                         [](const testing::TestParamInfo<editing_case>& info) {
                             return std::string(info.param.group) + "_" + info.param.name;
                         });

// The program typed at with the keys and settings of a case: its screen is the record, typed
// step by step as the kernel echoed each, and the line the kernel hands out, typed plainly,
// gives the same loan; an interrupt key ends the program by the signal.
class terminal_editing : public testing::TestWithParam<editing_case> {};

TEST_P(terminal_editing, shows_the_screen_and_reads_the_line_of_the_terminals_own_editing) {
    const editing_case& c = GetParam();
    ASSERT_EQ(c.start, amount_prompt.size());
    const kernel_result kernel = kernel_editing(c);
    pty_session s(
        session_options{.change_settings = [&c](termios& t) { t = terminal_settings_for(t, c); }});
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
    if (c.events == "i") {
        EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
        EXPECT_EQ(s.screen(), shown_titles + first_prompt + with_cr_lf(c.screen));
        EXPECT_EQ(c.lines, "");
        return;
    }
    ASSERT_TRUE(s.wait_for(continue_prompt));
    ASSERT_TRUE(s.wait_for_key_read());
    s.type("n");
    EXPECT_EQ(s.wait_exit(), 0);
    ASSERT_GE(c.lines.size(), 2U);
    ASSERT_EQ(c.lines.substr(c.lines.size() - 2), "\n|");
    const std::string line = c.lines.substr(0, c.lines.size() - 2);
    EXPECT_EQ(s.screen(),
              shown_titles + first_prompt + with_cr_lf(c.screen) + screen_after_plain_line(line))
        << "the kernel's line: " << line;
}

INSTANTIATE_TEST_SUITE_P(word_erase, terminal_editing, testing::ValuesIn(group_of("word_erase")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(tab_erase, terminal_editing, testing::ValuesIn(group_of("tab_erase")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(echoprt, terminal_editing, testing::ValuesIn(group_of("echoprt")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(key_settings, terminal_editing,
                         testing::ValuesIn(group_of("key_settings")), name_of);
INSTANTIATE_TEST_SUITE_P(printable_keys, terminal_editing,
                         testing::ValuesIn(group_of("printable_keys")), name_of);

}  // namespace
