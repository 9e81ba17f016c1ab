// The program's own line input: bytes typed in, the echo on the screen and the lines out, for
// the settings of a terminal fresh from the system and for other settings a user may have.
#include "keys/terminal_line_editor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace {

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
    loan::line_editor editor;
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

struct editing_case {
    const char* name;
    std::function<void(line_settings&)> change;  // from the settings of a fresh terminal
    std::string typed;
    std::string screen;
    std::string lines;
    std::string events = "";
};

void PrintTo(const editing_case& c, std::ostream* os) {
    *os << c.name;
}

class line_editing : public testing::TestWithParam<editing_case> {};

TEST_P(line_editing, echoes_and_hands_out_lines) {
    line_settings settings;
    if (GetParam().change) {
        GetParam().change(settings);
    }
    const outcome out = type(GetParam().typed, settings);
    EXPECT_EQ(out.screen, GetParam().screen);
    EXPECT_EQ(out.lines, GetParam().lines);
    EXPECT_EQ(out.events, GetParam().events);
}

const auto fresh = [](line_settings&) {};

// The echo is what the terminal shows before its output processing: a line end is written as
// "\n" (the terminal shows it as CR LF). Erasing a character writes backspace, blank,
// backspace for each column it took; a tab takes the columns up to the next multiple of 8.
INSTANTIATE_TEST_SUITE_P(
    bytes, line_editing,
    testing::Values(
        editing_case{"enter_ends_the_line", fresh, "12\r", "12\n", "12\n|"},
        editing_case{"line_feed_ends_the_line", fresh, "12\n", "12\n", "12\n|"},
        editing_case{"two_lines_one_after_the_other", fresh, "1 2\r3\r", "1 2\n3\n", "1 2\n|3\n|"},
        editing_case{"erase_wipes_the_last_character", fresh,
                     "12\x7f"
                     "3\r",
                     "12\b \b3\n", "13\n|"},
        editing_case{"erase_on_an_empty_line_does_nothing", fresh,
                     "\x7f\x7f"
                     "5\r",
                     "5\n", "5\n|"},
        editing_case{"erase_takes_a_whole_utf8_character", fresh, "1\xc3\xa9\x7f\r",
                     "1\xc3\xa9\b \b\n", "1\n|"},
        editing_case{"erase_takes_a_three_byte_character", fresh,
                     "\xe2\x82\xac\x7f"
                     "7\r",
                     "\xe2\x82\xac\b \b7\n", "7\n|"},
        editing_case{"a_character_half_typed_is_erased_unseen", fresh,
                     "1\xe2\x82\x7f"
                     "2\r",
                     "12\n", "12\n|"},
        editing_case{"a_control_character_shows_and_erases_as_two_columns", fresh,
                     "\x01\x7f"
                     "4\r",
                     "^A\b \b\b \b4\n", "4\n|"},
        editing_case{"a_tab_is_erased_back_to_where_it_began", fresh,
                     "1\t\x7f"
                     "2\r",
                     "1\t\b\b\b\b\b\b\b2\n", "12\n|"},
        editing_case{"a_byte_that_is_no_character_shows_safely", fresh,
                     "\xff"
                     "1\r",
                     "M-^?1\n",
                     "\xff"
                     "1\n|"},
        editing_case{"kill_wipes_the_line", fresh,
                     "123\x15"
                     "4\r",
                     "123\b \b\b \b\b \b4\n", "4\n|"},
        editing_case{"kill_without_echoke_shows_the_key_and_a_new_line",
                     [](line_settings& s) { s.echo_kill_erase = false; },
                     "12\x15"
                     "3\r",
                     "12^U\n3\n", "3\n|"},
        editing_case{"word_erase_takes_blanks_then_the_word", fresh,
                     "10 20  \x17"
                     "3\r",
                     "10 20  \b \b\b \b\b \b\b \b3\n", "10 3\n|"},
        editing_case{"literal_next_takes_the_erase_key_as_a_character", fresh, "\x16\x7f\r",
                     "^\b^?\n", "\x7f\n|"},
        editing_case{"literal_next_takes_enter_as_a_character", fresh,
                     "\x16\r"
                     "5\r",
                     "^\b^M5\n", "\r5\n|"},
        editing_case{"reprint_shows_the_line_again", fresh,
                     "12\x12"
                     "3\r",
                     "12^R\n123\n", "123\n|"},
        editing_case{"end_of_file_on_an_empty_line_ends_the_input", fresh, "\x04", "", "", "e"},
        editing_case{"end_of_file_hands_out_a_line_without_its_end", fresh,
                     "12\x04"
                     "3\r",
                     "123\n", "12|3\n|"},
        editing_case{"interrupt_drops_the_line", fresh,
                     "12\x03"
                     "5\r",
                     "12^C5\n", "5\n|", "i"},
        editing_case{"quit_and_suspend_are_signals_too", fresh, "\x1c\x1a", "^\\^Z", "", "qs"},
        editing_case{"no_flush_keeps_the_line_at_a_signal",
                     [](line_settings& s) { s.no_flush = true; },
                     "12\x03"
                     "5\r",
                     "12^C5\n", "125\n|", "i"},
        editing_case{"without_signals_interrupt_is_a_character",
                     [](line_settings& s) { s.signals = false; }, "\x03\r", "^C\n", "\x03\n|"},
        editing_case{"without_echo_nothing_shows", [](line_settings& s) { s.echo = false; },
                     "12\x7f"
                     "3\x15"
                     "45\r",
                     "", "45\n|"},
        editing_case{"without_echo_echonl_shows_the_line_end",
                     [](line_settings& s) {
                         s.echo = false;
                         s.echo_newline = true;
                     },
                     "5\r", "\n", "5\n|"},
        editing_case{"without_echoe_erase_shows_the_key",
                     [](line_settings& s) { s.echo_erase = false; }, "12\x7f\r", "12^?\n", "1\n|"},
        editing_case{"without_echoctl_control_characters_show_as_they_are",
                     [](line_settings& s) { s.echo_control = false; },
                     "\x01"
                     "5\r",
                     "\x01"
                     "5\n",
                     "\x01"
                     "5\n|"},
        editing_case{"the_users_own_erase_and_kill_keys",
                     [](line_settings& s) {
                         s.erase = '#';
                         s.kill = '@';
                         s.word_erase = loan::no_character;
                     },
                     "1#2\x7f\x17@3\r", "1\b \b2^?^W\b \b\b \b\b \b\b \b\b \b3\n", "3\n|"},
        editing_case{"without_icrnl_enter_is_a_character",
                     [](line_settings& s) { s.cr_to_nl = false; }, "5\r\n", "5^M\n", "5\r\n|"},
        editing_case{"igncr_drops_enter", [](line_settings& s) { s.ignore_cr = true; }, "5\r\n",
                     "5\n", "5\n|"},
        editing_case{"inlcr_makes_a_line_feed_no_line_end",
                     [](line_settings& s) {
                         s.cr_to_nl = false;
                         s.nl_to_cr = true;
                     },
                     "5\n", "5^M", ""},
        editing_case{"istrip_clears_the_eighth_bit", [](line_settings& s) { s.strip = true; },
                     "\xb5\x8d", "5\n", "5\n|"},
        editing_case{"flow_control_keys_are_no_input",
                     [](line_settings& s) { s.flow_control = true; },
                     "\x13"
                     "5\x11\r",
                     "5\n", "5\n|"},
        editing_case{"end_of_line_key_ends_the_line_too",
                     [](line_settings& s) { s.end_of_line = ';'; }, "5;6\r", "5;6\n", "5;|6\n|"},
        editing_case{"without_iexten_word_erase_and_literal_next_are_characters",
                     [](line_settings& s) { s.extended = false; }, "1\x17\x16\r", "1^W^V\n",
                     "1\x17\x16\n|"},
        editing_case{"not_canonical_hands_out_each_byte",
                     [](line_settings& s) { s.canonical = false; }, "1\x7f", "1^?", "1|\x7f|"}),
    [](const testing::TestParamInfo<editing_case>& info) { return info.param.name; });

// The same keys as at a Linux terminal in canonical mode: each screen and line below is what
// the kernel gave for the keys at a pseudo-terminal (its "\r\n" written here as "\n", the
// echo before output processing), as terminal_editing_test.cpp checks against the kernel
// itself. `start` is the column the line starts at: 37 after the amount prompt.
struct kernel_case {
    const char* name;
    std::function<void(line_settings&)> change;
    std::size_t start;
    std::string typed;
    std::string screen;
    std::string lines;
    std::string events = "";
};

void PrintTo(const kernel_case& c, std::ostream* os) {
    *os << c.name;
}

class kernel_editing : public testing::TestWithParam<kernel_case> {};

TEST_P(kernel_editing, gives_the_screen_and_lines_of_the_kernel) {
    line_settings settings;
    GetParam().change(settings);
    const outcome out = type(GetParam().typed, settings, GetParam().start);
    EXPECT_EQ(out.screen, GetParam().screen);
    EXPECT_EQ(out.lines, GetParam().lines);
    EXPECT_EQ(out.events, GetParam().events);
}

// "\b \b" n times: n columns wiped.
std::string wiped(std::size_t n) {
    std::string text;
    for (; n > 0; --n) {
        text += "\b \b";
    }
    return text;
}

const auto echoprt = [](line_settings& s) { s.echo_print = true; };

INSTANTIATE_TEST_SUITE_P(
    kernel, kernel_editing,
    testing::Values(
        // Word erase: a word is letters, digits and underscores; what follows it goes with it.
        kernel_case{"word_erase_stops_at_a_point", fresh, 0,
                    "10000 8.25\x17"
                    "5 10 12\r",
                    "10000 8.25" + wiped(2) + "5 10 12\n", "10000 8.5 10 12\n|"},
        kernel_case{"word_erase_stops_at_a_sign", fresh, 0,
                    "10 -1\x17"
                    "12\r",
                    "10 -1" + wiped(1) + "12\n", "10 -12\n|"},
        kernel_case{"word_erase_takes_the_signs_after_the_word", fresh, 0, "ab,.;\x17X\r",
                    "ab,.;" + wiped(5) + "X\n", "X\n|"},
        kernel_case{"word_erase_takes_underscores_and_blanks", fresh, 0, "ab_c9  \x17X\r",
                    "ab_c9  " + wiped(7) + "X\n", "X\n|"},
        kernel_case{"word_erase_again_takes_the_point_and_the_word_before", fresh, 0,
                    "a.b\x17\x17\x17X\r", "a.b" + wiped(3) + "X\n", "X\n|"},
        kernel_case{"word_erase_counts_a_utf8_character_by_its_first_byte", fresh, 0,
                    "ab \xc3\xa9\xc3\x97x\x17Z\r", "ab \xc3\xa9\xc3\x97x" + wiped(3) + "Z\n",
                    "ab Z\n|"},
        kernel_case{"word_erase_stops_at_a_character_whose_first_byte_is_0xd7", fresh, 0,
                    "ab \xd7\x90x\x17Z\r", "ab \xd7\x90x" + wiped(1) + "Z\n", "ab \xd7\x90Z\n|"},
        // Tab stops count from the screen's first column, the line starting at `start`.
        kernel_case{"tab_after_the_prompt", fresh, 37,
                    "1\t\x7f"
                    "2\r",
                    "1\t\b\b2\n", "12\n|"},
        kernel_case{"tab_first_after_the_prompt", fresh, 37,
                    "\t\x7f"
                    "2\r",
                    "\t\b\b\b2\n", "2\n|"},
        kernel_case{"two_tabs_after_the_prompt", fresh, 37,
                    "1\t\t\x7f\x7f"
                    "2\r",
                    "1\t\t" + std::string(10, '\b') + "2\n", "12\n|"},
        kernel_case{"tab_after_a_kill_on_a_line_of_its_own",
                    [](line_settings& s) { s.echo_kill_erase = false; }, 37,
                    "55\x15"
                    "1\t\x7f"
                    "2\r",
                    "55^U\n1\t" + std::string(7, '\b') + "2\n", "12\n|"},
        kernel_case{"tab_after_reprint", fresh, 37,
                    "1\x12\t\x7f"
                    "2\r",
                    "1^R\n1\t" + std::string(7, '\b') + "2\n", "12\n|"},
        // echoprt: erased characters shown again after \, a / before what comes next.
        kernel_case{"echoprt_erase_without_echoe",
                    [](line_settings& s) {
                        s.echo_print = true;
                        s.echo_erase = false;
                    },
                    0,
                    "1234\x7f\x7f"
                    "5\r",
                    "1234\\43/5\n", "125\n|"},
        kernel_case{"echoprt_word_erase", echoprt, 0,
                    "12 34\x17"
                    "5\r",
                    "12 34\\43/5\n", "12 5\n|"},
        kernel_case{"echoprt_kill", echoprt, 0,
                    "321\x15"
                    "5\r",
                    "321\\123/5\n", "5\n|"},
        kernel_case{"echoprt_erasing_past_the_start", echoprt, 0,
                    "12\x7f\x7f\x7f"
                    "5\r",
                    "12\\21/5\n", "5\n|"},
        kernel_case{"echoprt_slash_waits_for_the_next_line", echoprt, 0, "12\x7f\r34\r",
                    "12\\2\n/34\n", "1\n|34\n|"},
        kernel_case{"echoprt_before_literal_next", echoprt, 0,
                    "12\x7f\x16"
                    "34\r",
                    "12\\2/^\b34\n", "134\n|"},
        kernel_case{"echoprt_before_reprint", echoprt, 0,
                    "12\x7f\x12"
                    "4\r",
                    "12\\2/^R\n14\n", "14\n|"},
        kernel_case{"echoprt_a_control_character", echoprt, 0, "1\x01\x7f\r", "1^A\\^A\n", "1\n|"},
        kernel_case{"echoprt_a_tab", echoprt, 0, "1\t\x7f\r", "1\t\\\t\n", "1\n|"},
        kernel_case{"echoprt_a_utf8_character", echoprt, 0, "1\xc3\xa9\x7f\r",
                    "1\xc3\xa9\\\xc3\xa9\n", "1\n|"},
        // Special keys set to printable characters show as those characters.
        kernel_case{"printable_kill_without_echoke",
                    [](line_settings& s) {
                        s.kill = '@';
                        s.echo_kill_erase = false;
                    },
                    0, "123@4\r", "123@\n4\n", "4\n|"},
        kernel_case{"printable_erase_without_echoe",
                    [](line_settings& s) {
                        s.erase = '#';
                        s.echo_erase = false;
                    },
                    0, "123#4\r", "123#4\n", "124\n|"},
        kernel_case{"printable_interrupt", [](line_settings& s) { s.interrupt = 'q'; }, 0, "12q",
                    "12q", "", "i"},
        // Kill on an empty line shows nothing, also where it would show the key.
        kernel_case{"kill_on_an_empty_line_without_echoke",
                    [](line_settings& s) { s.echo_kill_erase = false; }, 0,
                    "\x15"
                    "5\r",
                    "5\n", "5\n|"},
        // Ctrl-@ (NUL) is a character of the line, not its end.
        kernel_case{"nul_is_a_character", fresh, 0,
                    std::string("1\0"
                                "2\r",
                                4),
                    "1^@2\n",
                    std::string("1\0"
                                "2\n|",
                                5)}),
    [](const testing::TestParamInfo<kernel_case>& info) { return info.param.name; });

// The echo of one byte taken.
std::string echo_of(loan::line_editor& editor, char byte, const line_settings& settings) {
    screen_echo echo;
    editor.take(static_cast<unsigned char>(byte), settings, echo);
    return echo.text;
}

TEST(line_editor, starts_a_new_line_after_each_one_handed_out) {
    loan::line_editor editor;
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
TEST(line_editor, a_full_line_drops_further_characters) {
    const std::size_t longest = loan::line_editor::longest_line;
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
TEST(line_editor, the_4096th_character_is_dropped) {
    constexpr std::size_t linux_line = 4095;
    const line_settings settings;
    const std::string almost(linux_line - 1, '5');
    EXPECT_EQ(type(almost + "67\r", settings).lines, almost + "6\n|");
    EXPECT_EQ(type(almost + "67\r", settings).screen, almost + "6\n");
}

}  // namespace
