// The program's own line input: bytes typed in, the echo on the screen and the lines out, for
// the settings of a terminal fresh from the system and for other settings a user may have.
#include "keys/terminal_line_editor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "support/editing_cases.h"

namespace {

using editing_testing::editing_case;
using editing_testing::group_of;
using editing_testing::keys_of;
using loan::line_event;
using loan::line_settings;

// What a run of bytes gave: the echo, the lines handed out (each followed by '|'), and the
// events other than `more` and `line`, one letter each (e end of input, i interrupt, q quit,
// s suspend).
struct outcome {
    std::string screen;
    std::string lines;
    std::string events;
};

// The echo, gathered as a screen would show it.
struct screen_echo final : loan::line_echo {
    std::string text;
    void write(std::string_view piece) override { text += piece; }
};

// The bytes typed into a new editor whose first line starts at `start_column` of the screen.
outcome type(const std::string& bytes, const line_settings& settings,
             std::size_t start_column = 0) {
    loan::terminal_line_editor editor;
    editor.start_at_column(start_column);
    outcome out;
    screen_echo echo;
    for (const char c : bytes) {
        const line_event event = editor.take(static_cast<unsigned char>(c), settings, echo);
        switch (event) {
            case line_event::more:
                break;
            case line_event::line:
                out.lines += std::string(editor.finished_line()) + "|";
                break;
            case line_event::end_of_input:
                out.events += 'e';
                break;
            case line_event::interrupt:
                out.events += 'i';
                break;
            case line_event::quit:
                out.events += 'q';
                break;
            case line_event::suspend:
                out.events += 's';
                break;
        }
    }
    out.screen = echo.text;
    return out;
}

// Every case of the editing table, replayed: the keys of all its steps typed at once into a new
// editor with the case's settings give the screen, the lines and the events of its record.
class line_editing : public testing::TestWithParam<editing_case> {};

TEST_P(line_editing, echoes_and_hands_out_lines) {
    const editing_case& c = GetParam();
    line_settings settings;
    c.change(settings);
    const outcome out = type(keys_of(c), settings, c.start);
    EXPECT_EQ(out.screen, c.screen);
    EXPECT_EQ(out.lines, c.lines);
    EXPECT_EQ(out.events, c.events);
}

std::string name_of(const testing::TestParamInfo<editing_case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(bytes, line_editing, testing::ValuesIn(group_of("bytes")), name_of);
INSTANTIATE_TEST_SUITE_P(kernel, line_editing, testing::ValuesIn(group_of("kernel")), name_of);
INSTANTIATE_TEST_SUITE_P(word_erase, line_editing, testing::ValuesIn(group_of("word_erase")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(tab_erase, line_editing, testing::ValuesIn(group_of("tab_erase")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(echoprt, line_editing, testing::ValuesIn(group_of("echoprt")), name_of);
INSTANTIATE_TEST_SUITE_P(key_settings, line_editing, testing::ValuesIn(group_of("key_settings")),
                         name_of);
INSTANTIATE_TEST_SUITE_P(printable_keys, line_editing,
                         testing::ValuesIn(group_of("printable_keys")), name_of);

// The echo of one byte taken.
std::string echo_of(loan::terminal_line_editor& editor, char byte, const line_settings& settings) {
    screen_echo echo;
    editor.take(static_cast<unsigned char>(byte), settings, echo);
    return echo.text;
}

TEST(terminal_line_editor, starts_a_new_line_after_each_one_handed_out) {
    loan::terminal_line_editor editor;
    const line_settings settings;
    screen_echo echo;
    for (const char c : std::string("7\x7f"
                                    "8")) {
        editor.take(static_cast<unsigned char>(c), settings, echo);
    }
    EXPECT_EQ(editor.take('\r', settings, echo), line_event::line);
    EXPECT_EQ(editor.finished_line(), "8\n");
    EXPECT_EQ(echo_of(editor, '9', settings), "9");
    EXPECT_EQ(echo_of(editor, '\x7f', settings), "\b \b");
    EXPECT_EQ(echo_of(editor, '\x7f', settings), "");  // the old line is not reached
    EXPECT_EQ(editor.take('\x04', settings, echo), line_event::end_of_input);
}

// A full line takes no further character, echoed or not, but its end, its erasing and the
// signal keys still act; the widest characters fill it as well as the narrowest.
TEST(terminal_line_editor, a_full_line_drops_further_characters) {
    const std::size_t longest = loan::terminal_line_editor::longest_line;
    const line_settings settings;
    const std::string full(longest, '5');
    EXPECT_EQ(type(full + "6\r", settings).lines, full + "\n|");
    EXPECT_EQ(type(full + "6\r", settings).screen, full + "\n");
    EXPECT_EQ(type(full + "6\x7f"
                          "7\r",
                   settings)
                  .lines,
              full.substr(1) + "7\n|");
    EXPECT_EQ(type(full + "\x03"
                          "8\r",
                   settings)
                  .lines,
              "8\n|");

    std::string longest_characters;  // U+1F600, four bytes each
    std::string widest_characters;   // a byte that is no character's lead, shown as M-^[
    for (std::size_t i = 0; i < longest; ++i) {
        longest_characters += "\xf0\x9f\x98\x80";
        widest_characters += "\x9b";
    }
    EXPECT_EQ(type(longest_characters + "5\r", settings).lines, longest_characters + "\n|");
    // Each shows in four columns, and each column is wiped with backspace, space, backspace.
    const outcome killed = type(widest_characters + "5\x15", settings);
    EXPECT_EQ(killed.screen.size(), longest * (4 + 4 * 3));
    EXPECT_EQ(type(widest_characters + "5\x15"
                                       "9\r",
                   settings)
                  .lines,
              "9\n|");
}

// A line holds 4095 characters before its end, as a Linux terminal's line holds 4095 bytes
// (its input buffer of 4096 less the room for the newline): the 4096th is dropped, unechoed.
TEST(terminal_line_editor, the_4096th_character_is_dropped) {
    constexpr std::size_t linux_line = 4095;
    const line_settings settings;
    const std::string almost(linux_line - 1, '5');
    EXPECT_EQ(type(almost + "67\r", settings).lines, almost + "6\n|");
    EXPECT_EQ(type(almost + "67\r", settings).screen, almost + "6\n");
}

}  // namespace
