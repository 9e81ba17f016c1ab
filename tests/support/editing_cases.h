// The cases of line editing at a terminal, each a key sequence typed with some settings and the
// record of what it gave: the screen and the lines handed out. The line editor's test replays
// every record on every host; on Linux the terminal tests check that the kernel's own canonical
// mode still gives the records taken from it, and that the program typed at gives them too.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "keys/terminal_line_editor.h"

namespace editing_testing {

using loan::line_settings;

// What a record holds to, and so which tests check it.
enum class record_of {
    editor,   // the editor's own rule (where the kernel shows a byte otherwise, or a setting that a
              // pseudo-terminal cannot be typed at): replayed by the line editor's test
    kernel,   // what a Linux terminal's canonical mode gives: also held against the kernel
    program,  // the same, and typed at the program after its amount prompt, whose screen and loan
              // must be the kernel's
};

struct editing_case {
    const char* group;  // the family of cases, the first part of a test's name
    const char* name;
    record_of record;
    void (*change)(line_settings&);  // from the settings of a fresh terminal
    std::size_t start;               // the screen column the line starts at (37 after the prompt)
    std::vector<std::string> steps;  // the keys, each step typed at once after the echo of the last
    // The echo, written before the terminal's output processing (a line end as "\n", which the
    // terminal shows as CR LF): erasing a character writes backspace, blank, backspace for each
    // column it took, and a tab takes the columns up to the next multiple of 8.
    std::string screen;
    std::string lines;        // the lines handed out, each followed by '|'
    std::string events = "";  // the events other than more and line, one letter each
                              // (e end of input, i interrupt, q quit, s suspend)
};

// The steps of a case, each typed at once.
template <typename... Keys>
std::vector<std::string> typed_in(const Keys&... keys) {
    return {std::string(keys)...};
}

// The keys of all the steps.
inline std::string keys_of(const editing_case& c) {
    std::string keys;
    for (const std::string& step : c.steps) {
        keys += step;
    }
    return keys;
}

// "\b \b" n times: n columns wiped.
inline std::string wiped(std::size_t n) {
    std::string text;
    for (; n > 0; --n) {
        text += "\b \b";
    }
    return text;
}

inline void fresh(line_settings&) {}
inline void echoprt(line_settings& s) {
    s.echo_print = true;
}

inline const std::vector<editing_case> editing_cases =
    std::vector{editing_case{"bytes", "enter_ends_the_line", record_of::editor, fresh, 0,
                             typed_in("12\r"), "12\n", "12\n|"},
                editing_case{"bytes", "line_feed_ends_the_line", record_of::editor, fresh, 0,
                             typed_in("12\n"), "12\n", "12\n|"},
                editing_case{"bytes", "two_lines_one_after_the_other", record_of::editor, fresh, 0,
                             typed_in("1 2\r3\r"), "1 2\n3\n", "1 2\n|3\n|"},
                editing_case{"bytes", "erase_wipes_the_last_character", record_of::editor, fresh, 0,
                             typed_in("12\x7f"
                                      "3\r"),
                             "12\b \b3\n", "13\n|"},
                editing_case{"bytes", "erase_on_an_empty_line_does_nothing", record_of::editor,
                             fresh, 0,
                             typed_in("\x7f\x7f"
                                      "5\r"),
                             "5\n", "5\n|"},
                editing_case{"bytes", "erase_takes_a_whole_utf8_character", record_of::editor,
                             fresh, 0, typed_in("1\xc3\xa9\x7f\r"), "1\xc3\xa9\b \b\n", "1\n|"},
                editing_case{"bytes", "erase_takes_a_three_byte_character", record_of::editor,
                             fresh, 0,
                             typed_in("\xe2\x82\xac\x7f"
                                      "7\r"),
                             "\xe2\x82\xac\b \b7\n", "7\n|"},
                editing_case{"bytes", "a_character_half_typed_is_erased_unseen", record_of::editor,
                             fresh, 0,
                             typed_in("1\xe2\x82\x7f"
                                      "2\r"),
                             "12\n", "12\n|"},
                editing_case{"bytes", "a_control_character_shows_and_erases_as_two_columns",
                             record_of::editor, fresh, 0,
                             typed_in("\x01\x7f"
                                      "4\r"),
                             "^A\b \b\b \b4\n", "4\n|"},
                editing_case{"bytes", "a_tab_is_erased_back_to_where_it_began", record_of::editor,
                             fresh, 0,
                             typed_in("1\t\x7f"
                                      "2\r"),
                             "1\t\b\b\b\b\b\b\b2\n", "12\n|"},
                editing_case{"bytes", "a_byte_that_is_no_character_shows_safely", record_of::editor,
                             fresh, 0,
                             typed_in("\xff"
                                      "1\r"),
                             "M-^?1\n",
                             "\xff"
                             "1\n|"},
                editing_case{"bytes", "kill_wipes_the_line", record_of::editor, fresh, 0,
                             typed_in("123\x15"
                                      "4\r"),
                             "123\b \b\b \b\b \b4\n", "4\n|"},
                editing_case{"bytes", "kill_without_echoke_shows_the_key_and_a_new_line",
                             record_of::editor, [](line_settings& s) { s.echo_kill_erase = false; },
                             0,
                             typed_in("12\x15"
                                      "3\r"),
                             "12^U\n3\n", "3\n|"},
                editing_case{"bytes", "word_erase_takes_blanks_then_the_word", record_of::editor,
                             fresh, 0,
                             typed_in("10 20  \x17"
                                      "3\r"),
                             "10 20  \b \b\b \b\b \b\b \b3\n", "10 3\n|"},
                editing_case{"bytes", "literal_next_takes_the_erase_key_as_a_character",
                             record_of::editor, fresh, 0, typed_in("\x16\x7f\r"), "^\b^?\n",
                             "\x7f\n|"},
                editing_case{"bytes", "literal_next_takes_enter_as_a_character", record_of::editor,
                             fresh, 0,
                             typed_in("\x16\r"
                                      "5\r"),
                             "^\b^M5\n", "\r5\n|"},
                editing_case{"bytes", "reprint_shows_the_line_again", record_of::editor, fresh, 0,
                             typed_in("12\x12"
                                      "3\r"),
                             "12^R\n123\n", "123\n|"},
                editing_case{"bytes", "end_of_file_on_an_empty_line_ends_the_input",
                             record_of::editor, fresh, 0, typed_in("\x04"), "", "", "e"},
                editing_case{"bytes", "end_of_file_hands_out_a_line_without_its_end",
                             record_of::editor, fresh, 0,
                             typed_in("12\x04"
                                      "3\r"),
                             "123\n", "12|3\n|"},
                editing_case{"bytes", "interrupt_drops_the_line", record_of::editor, fresh, 0,
                             typed_in("12\x03"
                                      "5\r"),
                             "12^C5\n", "5\n|", "i"},
                editing_case{"bytes", "quit_and_suspend_are_signals_too", record_of::editor, fresh,
                             0, typed_in("\x1c\x1a"), "^\\^Z", "", "qs"},
                editing_case{"bytes", "no_flush_keeps_the_line_at_a_signal", record_of::editor,
                             [](line_settings& s) { s.no_flush = true; }, 0,
                             typed_in("12\x03"
                                      "5\r"),
                             "12^C5\n", "125\n|", "i"},
                editing_case{"bytes", "without_signals_interrupt_is_a_character", record_of::editor,
                             [](line_settings& s) { s.signals = false; }, 0, typed_in("\x03\r"),
                             "^C\n", "\x03\n|"},
                editing_case{"bytes", "without_echo_nothing_shows", record_of::editor,
                             [](line_settings& s) { s.echo = false; }, 0,
                             typed_in("12\x7f"
                                      "3\x15"
                                      "45\r"),
                             "", "45\n|"},
                editing_case{"bytes", "without_echo_echonl_shows_the_line_end", record_of::editor,
                             [](line_settings& s) {
                                 s.echo = false;
                                 s.echo_newline = true;
                             },
                             0, typed_in("5\r"), "\n", "5\n|"},
                editing_case{"bytes", "without_echoe_erase_shows_the_key", record_of::editor,
                             [](line_settings& s) { s.echo_erase = false; }, 0,
                             typed_in("12\x7f\r"), "12^?\n", "1\n|"},
                editing_case{"bytes", "without_echoctl_control_characters_show_as_they_are",
                             record_of::editor, [](line_settings& s) { s.echo_control = false; }, 0,
                             typed_in("\x01"
                                      "5\r"),
                             "\x01"
                             "5\n",
                             "\x01"
                             "5\n|"},
                editing_case{"bytes", "the_users_own_erase_and_kill_keys", record_of::editor,
                             [](line_settings& s) {
                                 s.erase = '#';
                                 s.kill = '@';
                                 s.word_erase = loan::no_character;
                             },
                             0, typed_in("1#2\x7f\x17@3\r"),
                             "1\b \b2^?^W\b \b\b \b\b \b\b \b\b \b3\n", "3\n|"},
                editing_case{"bytes", "without_icrnl_enter_is_a_character", record_of::editor,
                             [](line_settings& s) { s.cr_to_nl = false; }, 0, typed_in("5\r\n"),
                             "5^M\n", "5\r\n|"},
                editing_case{"bytes", "igncr_drops_enter", record_of::editor,
                             [](line_settings& s) { s.ignore_cr = true; }, 0, typed_in("5\r\n"),
                             "5\n", "5\n|"},
                editing_case{"bytes", "inlcr_makes_a_line_feed_no_line_end", record_of::editor,
                             [](line_settings& s) {
                                 s.cr_to_nl = false;
                                 s.nl_to_cr = true;
                             },
                             0, typed_in("5\n"), "5^M", ""},
                editing_case{"bytes", "istrip_clears_the_eighth_bit", record_of::editor,
                             [](line_settings& s) { s.strip = true; }, 0, typed_in("\xb5\x8d"),
                             "5\n", "5\n|"},
                editing_case{"bytes", "not_canonical_the_start_of_a_broken_utf8_character",
                             record_of::editor, [](line_settings& s) { s.canonical = false; }, 0,
                             typed_in("\xc3"
                                      "5\xe2\xc3\xa9"),
                             "M-C5M-b\xc3\xa9",
                             "\xc3"
                             "5|\xe2|\xc3\xa9|"},
                // A UTF-8 lead byte that Enter cuts off is shown as it stands and stays in its
                // own line.
                editing_case{"bytes", "a_utf8_lead_byte_cut_off_by_enter", record_of::editor, fresh,
                             0, typed_in("5\xc3\r"), "5M-C\n", "5\xc3\n|"},
                editing_case{"bytes", "iuclc_leaves_utf8_characters_whole", record_of::editor,
                             [](line_settings& s) { s.lower_case = true; }, 0,
                             typed_in("\xc3\x89\r"), "\xc3\x89\n", "\xc3\x89\n|"},
                editing_case{"bytes", "literal_next_at_a_full_line_wipes_its_mark",
                             record_of::editor, fresh, 0,
                             typed_in(std::string(loan::terminal_line_editor::longest_line, '5') +
                                      "\x16x\x7f\r"),
                             std::string(loan::terminal_line_editor::longest_line, '5') + "^\b \b" +
                                 wiped(1) + "\n",
                             std::string(loan::terminal_line_editor::longest_line - 1, '5') +
                                 "\n|"},
                editing_case{"bytes", "flow_control_keys_are_no_input", record_of::editor,
                             [](line_settings& s) { s.flow_control = true; }, 0,
                             typed_in("\x13"
                                      "5\x11\r"),
                             "5\n", "5\n|"},
                editing_case{"bytes", "end_of_line_key_ends_the_line_too", record_of::editor,
                             [](line_settings& s) { s.end_of_line = ';'; }, 0, typed_in("5;6\r"),
                             "5;6\n", "5;|6\n|"},
                editing_case{"bytes", "without_iexten_word_erase_and_literal_next_are_characters",
                             record_of::editor, [](line_settings& s) { s.extended = false; }, 0,
                             typed_in("1\x17\x16\r"), "1^W^V\n", "1\x17\x16\n|"},
                editing_case{"bytes", "not_canonical_hands_out_each_byte", record_of::editor,
                             [](line_settings& s) { s.canonical = false; }, 0, typed_in("1\x7f"),
                             "1^?", "1|\x7f|"},
                // Word erase: a word is letters, digits and underscores; what follows it goes
                // with it.
                editing_case{"kernel", "word_erase_stops_at_a_sign", record_of::kernel, fresh, 0,
                             typed_in("10 -1\x17"
                                      "12\r"),
                             "10 -1" + wiped(1) + "12\n", "10 -12\n|"},
                editing_case{"kernel", "word_erase_takes_the_signs_after_the_word",
                             record_of::kernel, fresh, 0, typed_in("ab,.;\x17X\r"),
                             "ab,.;" + wiped(5) + "X\n", "X\n|"},
                editing_case{"kernel", "word_erase_takes_underscores_and_blanks", record_of::kernel,
                             fresh, 0, typed_in("ab_c9  \x17X\r"), "ab_c9  " + wiped(7) + "X\n",
                             "X\n|"},
                editing_case{"kernel", "word_erase_again_takes_the_point_and_the_word_before",
                             record_of::kernel, fresh, 0, typed_in("a.b\x17\x17\x17X\r"),
                             "a.b" + wiped(3) + "X\n", "X\n|"},
                editing_case{"kernel", "word_erase_counts_a_utf8_character_by_its_first_byte",
                             record_of::kernel, fresh, 0, typed_in("ab \xc3\xa9\xc3\x97x\x17Z\r"),
                             "ab \xc3\xa9\xc3\x97x" + wiped(3) + "Z\n", "ab Z\n|"},
                editing_case{"kernel", "word_erase_stops_at_a_character_whose_first_byte_is_0xd7",
                             record_of::kernel, fresh, 0, typed_in("ab \xd7\x90x\x17Z\r"),
                             "ab \xd7\x90x" + wiped(1) + "Z\n", "ab \xd7\x90Z\n|"},
                // Tab stops count from the screen's first column, the line starting at
                // `start`.
                editing_case{"kernel", "tab_after_the_prompt", record_of::kernel, fresh, 37,
                             typed_in("1\t\x7f"
                                      "2\r"),
                             "1\t\b\b2\n", "12\n|"},
                editing_case{"kernel", "tab_first_after_the_prompt", record_of::kernel, fresh, 37,
                             typed_in("\t\x7f"
                                      "2\r"),
                             "\t\b\b\b2\n", "2\n|"},
                editing_case{"kernel", "two_tabs_after_the_prompt", record_of::kernel, fresh, 37,
                             typed_in("1\t\t\x7f\x7f"
                                      "2\r"),
                             "1\t\t" + std::string(10, '\b') + "2\n", "12\n|"},
                editing_case{"kernel", "tab_after_a_kill_on_a_line_of_its_own", record_of::kernel,
                             [](line_settings& s) { s.echo_kill_erase = false; }, 37,
                             typed_in("55\x15"
                                      "1\t\x7f"
                                      "2\r"),
                             "55^U\n1\t" + std::string(7, '\b') + "2\n", "12\n|"},
                editing_case{"kernel", "tab_after_reprint", record_of::kernel, fresh, 37,
                             typed_in("1\x12\t\x7f"
                                      "2\r"),
                             "1^R\n1\t" + std::string(7, '\b') + "2\n", "12\n|"},
                // echoprt: erased characters shown again after \, a / before what comes next.
                editing_case{"kernel", "echoprt_erase_without_echoe", record_of::kernel,
                             [](line_settings& s) {
                                 s.echo_print = true;
                                 s.echo_erase = false;
                             },
                             0,
                             typed_in("1234\x7f\x7f"
                                      "5\r"),
                             "1234\\43/5\n", "125\n|"},
                editing_case{"kernel", "echoprt_word_erase", record_of::kernel, echoprt, 0,
                             typed_in("12 34\x17"
                                      "5\r"),
                             "12 34\\43/5\n", "12 5\n|"},
                editing_case{"kernel", "echoprt_kill", record_of::kernel, echoprt, 0,
                             typed_in("321\x15"
                                      "5\r"),
                             "321\\123/5\n", "5\n|"},
                editing_case{"kernel", "echoprt_erasing_past_the_start", record_of::kernel, echoprt,
                             0,
                             typed_in("12\x7f\x7f\x7f"
                                      "5\r"),
                             "12\\21/5\n", "5\n|"},
                editing_case{"kernel", "echoprt_slash_waits_for_the_next_line", record_of::kernel,
                             echoprt, 0, typed_in("12\x7f\r34\r"), "12\\2\n/34\n", "1\n|34\n|"},
                editing_case{"kernel", "echoprt_before_literal_next", record_of::kernel, echoprt, 0,
                             typed_in("12\x7f\x16"
                                      "34\r"),
                             "12\\2/^\b34\n", "134\n|"},
                editing_case{"kernel", "echoprt_before_reprint", record_of::kernel, echoprt, 0,
                             typed_in("12\x7f\x12"
                                      "4\r"),
                             "12\\2/^R\n14\n", "14\n|"},
                editing_case{"kernel", "echoprt_a_control_character", record_of::kernel, echoprt, 0,
                             typed_in("1\x01\x7f\r"), "1^A\\^A\n", "1\n|"},
                editing_case{"kernel", "echoprt_a_tab", record_of::kernel, echoprt, 0,
                             typed_in("1\t\x7f\r"), "1\t\\\t\n", "1\n|"},
                editing_case{"kernel", "echoprt_a_utf8_character", record_of::kernel, echoprt, 0,
                             typed_in("1\xc3\xa9\x7f\r"), "1\xc3\xa9\\\xc3\xa9\n", "1\n|"},
                // Special keys set to printable characters show as those characters.
                editing_case{"kernel", "printable_kill_without_echoke", record_of::kernel,
                             [](line_settings& s) {
                                 s.kill = '@';
                                 s.echo_kill_erase = false;
                             },
                             0, typed_in("123@4\r"), "123@\n4\n", "4\n|"},
                editing_case{"kernel", "printable_erase_without_echoe", record_of::kernel,
                             [](line_settings& s) {
                                 s.erase = '#';
                                 s.echo_erase = false;
                             },
                             0, typed_in("123#4\r"), "123#4\n", "124\n|"},
                // Kill on an empty line shows nothing, also where it would show the key.
                editing_case{"kernel", "kill_on_an_empty_line_without_echoke", record_of::kernel,
                             [](line_settings& s) { s.echo_kill_erase = false; }, 0,
                             typed_in("\x15"
                                      "5\r"),
                             "5\n", "5\n|"},
                // Ctrl-@ (NUL) is a character of the line, not its end.
                editing_case{"kernel", "nul_is_a_character", record_of::kernel, fresh, 0,
                             typed_in(std::string("1\0"
                                                  "2\r",
                                                  4)),
                             "1^@2\n",
                             std::string("1\0"
                                         "2\n|",
                                         5)},
                // Literal next quotes a whole UTF-8 character, which erase then takes whole.
                editing_case{"kernel", "literal_next_quotes_a_whole_utf8_character",
                             record_of::kernel, fresh, 0,
                             typed_in("1\x16\xc3\xa9\x7f"
                                      "2\r"),
                             "1^\b\xc3\xa9" + wiped(1) + "2\n", "12\n|"},
                // The second end-of-line key ends a line only with iexten.
                editing_case{"kernel", "eol2_ends_the_line", record_of::kernel,
                             [](line_settings& s) { s.end_of_line2 = ';'; }, 0, typed_in("5;6\r"),
                             "5;6\n", "5;|6\n|"},
                editing_case{"kernel", "eol2_without_iexten_is_a_character", record_of::kernel,
                             [](line_settings& s) {
                                 s.end_of_line2 = ';';
                                 s.extended = false;
                             },
                             0, typed_in("5;6\r"), "5;6\n", "5;6\n|"},
                // Kill and word erase on the same key: word erase.
                editing_case{"kernel", "word_erase_wins_over_kill_on_the_same_key",
                             record_of::kernel, [](line_settings& s) { s.word_erase = s.kill; }, 0,
                             typed_in("12 34\x15"
                                      "5\r"),
                             "12 34" + wiped(2) + "5\n", "12 5\n|"},
                editing_case{
                    "kernel", "word_erase_on_the_kill_key_without_iexten", record_of::kernel,
                    [](line_settings& s) {
                        s.word_erase = s.kill;
                        s.extended = false;
                    },
                    0,
                    typed_in("12 34\x15"
                             "5\r"),
                    "12 34" + wiped(2) + "5\n", "12 5\n|"},
                // Without canonical input each character is handed out at once; a line end is
                // echoed as one and a UTF-8 character as itself.
                editing_case{"kernel", "not_canonical_echoes_enter_and_utf8_as_they_are",
                             record_of::kernel, [](line_settings& s) { s.canonical = false; }, 0,
                             typed_in("1\xc3\xa9\x01\r"), "1\xc3\xa9^A\n", "1|\xc3\xa9|\x01|\n|"},
                // iuclc, with iexten: the letters A to Z in lower case, echoed so, a quoted one
                // too.
                editing_case{"kernel", "iuclc_takes_letters_in_lower_case", record_of::kernel,
                             [](line_settings& s) { s.lower_case = true; }, 0,
                             typed_in("@AbZ[1E\x16Q\r"), "@abz[1e^\bq\n", "@abz[1eq\n|"},
                editing_case{"kernel", "iuclc_without_iexten_keeps_the_case", record_of::kernel,
                             [](line_settings& s) {
                                 s.lower_case = true;
                                 s.extended = false;
                             },
                             0, typed_in("AbZ1E\r"), "AbZ1E\n", "AbZ1E\n|"},

                // Typed at the program too, the first line after its amount prompt: each step
                // at once, after the echo of the one before. Word erase takes the letters,
                // digits and underscores of a word and what stands after it (blanks, points,
                // signs): "8.25" loses only "25".
                editing_case{"word_erase", "after_a_point", record_of::program, fresh, 37,
                             typed_in("10000 8.25\x17", "5 10 12\r"),
                             "10000 8.25" + wiped(2) + "5 10 12\n", "10000 8.5 10 12\n|"},
                editing_case{"word_erase", "after_a_sign", record_of::program, fresh, 37,
                             typed_in("10000 8 10 -1\x17", "12\r"),
                             "10000 8 10 -1" + wiped(1) + "12\n", "10000 8 10 -12\n|"},
                editing_case{"word_erase", "after_an_exponent_sign", record_of::program, fresh, 37,
                             typed_in("1e+4\x17", "2e4 8 10 12\r"),
                             "1e+4" + wiped(1) + "2e4 8 10 12\n", "1e+2e4 8 10 12\n|"},
                editing_case{"word_erase", "an_underscore_is_part_of_the_word", record_of::program,
                             fresh, 37, typed_in("10000 8 10 12.5_x\x17", "6\r"),
                             "10000 8 10 12.5_x" + wiped(3) + "6\n", "10000 8 10 12.6\n|"},
                editing_case{"word_erase", "signs_and_blanks_after_the_word_go_with_it",
                             record_of::program, fresh, 37,
                             typed_in("10000 8 10 12 +-. \x17", "6\r"),
                             "10000 8 10 12 +-. " + wiped(7) + "6\n", "10000 8 10 6\n|"},
                editing_case{"word_erase", "a_utf8_character_by_its_first_byte", record_of::program,
                             fresh, 37, typed_in("10000 8 10 2\xc3\xa9\xc3\x97\x17", "4\r"),
                             "10000 8 10 2\xC3\xA9\xC3\x97" + wiped(3) + "4\n", "10000 8 10 4\n|"},
                // Erasing a tab goes back to where it began, with tab stops counted from the
                // screen's first column: the prompt before the line counts.
                editing_case{"tab_erase", "after_a_character", record_of::program, fresh, 37,
                             typed_in("1\t\x7f", "2 8 10 12\r"), "1\t\b\b2 8 10 12\n",
                             "12 8 10 12\n|"},
                editing_case{"tab_erase", "first_on_the_line", record_of::program, fresh, 37,
                             typed_in("\t\x7f", "10000 8 10 12\r"), "\t\b\b\b10000 8 10 12\n",
                             "10000 8 10 12\n|"},
                editing_case{"tab_erase", "two_tabs", record_of::program, fresh, 37,
                             typed_in("1\t\t\x7f\x7f", "2 8 10 12\r"),
                             "1\t\t\b\b\b\b\b\b\b\b\b\b2 8 10 12\n", "12 8 10 12\n|"},
                editing_case{"tab_erase", "after_kill", record_of::program, fresh, 37,
                             typed_in("55\x15", "1\t\x7f", "2 8 10 12\r"),
                             "55" + wiped(2) + "1\t\b\b2 8 10 12\n", "12 8 10 12\n|"},
                editing_case{"tab_erase", "after_word_erase", record_of::program, fresh, 37,
                             typed_in("55\x17", "1\t\x7f", "2 8 10 12\r"),
                             "55" + wiped(2) + "1\t\b\b2 8 10 12\n", "12 8 10 12\n|"},
                editing_case{"tab_erase", "a_literal_tab", record_of::program, fresh, 37,
                             typed_in("1\x16\t\x7f", "2 8 10 12\r"), "1^\b\t\b\b2 8 10 12\n",
                             "12 8 10 12\n|"},
                editing_case{"tab_erase", "after_kill_on_a_line_of_its_own", record_of::program,
                             [](line_settings& s) { s.echo_kill_erase = false; }, 37,
                             typed_in("55\x15", "1\t\x7f", "2 8 10 12\r"),
                             "55^U\n1\t\b\b\b\b\b\b\b2 8 10 12\n", "12 8 10 12\n|"},
                editing_case{"tab_erase", "after_reprint", record_of::program, fresh, 37,
                             typed_in("1\x12", "\t\x7f", "2 8 10 12\r"),
                             "1^R\n1\t\b\b\b\b\b\b\b2 8 10 12\n", "12 8 10 12\n|"},
                // With echoprt, what is erased is shown again between \ and /.
                editing_case{"echoprt", "erase_without_echoe", record_of::program,
                             [](line_settings& s) {
                                 s.echo_print = true;
                                 s.echo_erase = false;
                             },
                             37, typed_in("1234\x7f\x7f", "5 8 10 12\r"), "1234\\43/5 8 10 12\n",
                             "125 8 10 12\n|"},
                editing_case{"echoprt", "erase", record_of::program, echoprt, 37,
                             typed_in("1234\x7f\x7f", "5 8 10 12\r"), "1234\\43/5 8 10 12\n",
                             "125 8 10 12\n|"},
                editing_case{"echoprt", "word_erase", record_of::program, echoprt, 37,
                             typed_in("10000 8 10 12 34\x17", "\r"), "10000 8 10 12 34\\43\n",
                             "10000 8 10 12 \n|"},
                editing_case{"echoprt", "kill", record_of::program, echoprt, 37,
                             typed_in("321\x15", "10000 8 10 12\r"), "321\\123/10000 8 10 12\n",
                             "10000 8 10 12\n|"},
                editing_case{"echoprt", "erasing_past_the_start", record_of::program, echoprt, 37,
                             typed_in("12\x7f\x7f\x7f", "10000 8 10 12\r"),
                             "12\\21/10000 8 10 12\n", "10000 8 10 12\n|"},
                editing_case{"echoprt", "a_tab_and_a_control_character", record_of::program,
                             echoprt, 37, typed_in("9\t\x01\x7f\x7f\x7f", "10000 8 10 12\r"),
                             "9\t^A\\^A\t9/10000 8 10 12\n", "10000 8 10 12\n|"},
                editing_case{"echoprt", "then_literal_next", record_of::program, echoprt, 37,
                             typed_in("12\x7f", "\x16", "3 8 10 12\r"), "12\\2/^\b3 8 10 12\n",
                             "13 8 10 12\n|"},
                // Literal next quotes a whole UTF-8 character; the second end-of-line key is a
                // character without iexten; word erase wins on the kill key.
                editing_case{"key_settings", "literal_next_quotes_a_utf8_character",
                             record_of::program, fresh, 37,
                             typed_in("1\x16\xc3\xa9\x7f", "0000 8 10 12\r"),
                             "1^\b\xc3\xa9" + wiped(1) + "0000 8 10 12\n", "10000 8 10 12\n|"},
                editing_case{
                    "key_settings", "eol2_without_iexten_is_a_character", record_of::program,
                    [](line_settings& s) {
                        s.end_of_line2 = ' ';
                        s.extended = false;
                    },
                    37, typed_in("10000 8 10 12\r"), "10000 8 10 12\n", "10000 8 10 12\n|"},
                editing_case{"key_settings", "word_erase_on_the_kill_key", record_of::program,
                             [](line_settings& s) { s.word_erase = s.kill; }, 37,
                             typed_in("10000 8 10 77\x15", "12\r"),
                             "10000 8 10 77" + wiped(2) + "12\n", "10000 8 10 12\n|"},
                // A special key set to a printable character shows as that character.
                editing_case{"printable_keys", "kill_without_echoke", record_of::program,
                             [](line_settings& s) {
                                 s.kill = '@';
                                 s.echo_kill_erase = false;
                             },
                             37, typed_in("123@", "4 8 10 12\r"), "123@\n4 8 10 12\n",
                             "4 8 10 12\n|"},
                editing_case{"printable_keys", "erase_without_echoe", record_of::program,
                             [](line_settings& s) {
                                 s.erase = '#';
                                 s.echo_erase = false;
                             },
                             37, typed_in("123#4 8 10 12\r"), "123#4 8 10 12\n", "124 8 10 12\n|"},
                editing_case{"printable_keys", "interrupt", record_of::program,
                             [](line_settings& s) { s.interrupt = 'q'; }, 37, typed_in("12", "q"),
                             "12q", "", "i"}};

// The cases of one group.
inline std::vector<editing_case> group_of(const std::string& group) {
    std::vector<editing_case> cases;
    for (const editing_case& c : editing_cases) {
        if (c.group == group) {
            cases.push_back(c);
        }
    }
    return cases;
}

inline void PrintTo(const editing_case& c, std::ostream* os) {
    *os << c.group << "/" << c.name;
}

}  // namespace editing_testing
