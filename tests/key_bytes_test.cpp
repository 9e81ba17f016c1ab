#include "keys/key_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Keys as terminals send them: each is whole with its last byte and not before.
TEST(key_bytes, a_key_is_whole_with_its_last_byte_and_not_before) {
    const std::vector<std::string> keys = {
        "n",
        "\r",
        "\x03",
        "\x7f",
        "\x1b[A",            // letter, Enter, Ctrl-C, delete, up arrow
        "\x1bOP",            // F1
        "\x1b[15~",          // F5
        "\x1b[1;5C",         // Ctrl-right arrow
        "\x1b[200~",         // start of a bracketed paste
        "\x1b[[A",           // F1 at the Linux console
        "\x1bx",             // Alt-x
        "\x1b\x1b[A",        // Alt-Up
        "\x1b\x1bOP",        // Alt-F1
        "\x1b\x1b[1;5C",     // Alt-Ctrl-right
        "\x1b\x1bx",         // Alt-Alt-x
        "\x1bO2P",           // Shift-F1 as some terminals send it
        "\x1bO1;2P",         // Shift-F1 as others send it
        "\x1b[M !!",         // a mouse report: button 1 pressed at column 1, row 1
        "\x1b[M#\xff\xa0",   // its release at column 223, row 128 (bytes above 0x7F)
        "\x1b[<0;10;5M",     // a mouse report in the decimal form
        "\233A",             // the up arrow with the 8-bit CSI (octal 233 is 0x9B)
        "\23315~",           // F5 with the 8-bit CSI
        "\x8fP",             // F1 with the 8-bit SS3
        "\xc2\233A",         // the up arrow with U+009B
        "\xc2\x8fP",         // F1 with U+008F
        "\xc2\x80",          // U+0080, the first two-byte character
        "\xdf\x80",          // U+07C0
        "\xdf\xbf",          // U+07FF, the last two-byte character
        "\xe0\xa0\x80",      // U+0800, the first three-byte character
        "\xef\x80\x80",      // U+F000
        "\xef\xbc\xa1",      // U+FF21, full-width Latin capital A
        "\xef\xbf\xbf",      // U+FFFF, the last three-byte character
        "\xf0\x90\x80\x80",  // U+10000, the first four-byte character
        "\xc3\xa9",          // e acute, U+00E9
        "\xe2\x82\xac",      // euro sign, U+20AC
        "\xf0\x9f\x98\x80",  // U+1F600
        "\x1b\xc3\xa9",      // Alt with e acute
        "\xed\x9f\xbf",      // U+D7FF, the last before the surrogates
        "\xf4\x8f\xbf\xbf",  // U+10FFFF
    };
    for (const std::string& key : keys) {
        for (std::size_t length = 1; length < key.size(); ++length) {
            EXPECT_FALSE(loan::key_is_whole(key.substr(0, length)))
                << testing::PrintToString(key) << " cut to " << length;
        }
        EXPECT_TRUE(loan::key_is_whole(key)) << testing::PrintToString(key);
    }
    EXPECT_FALSE(loan::key_is_whole(""));
}

// A byte that cannot continue the form ends the key with it; nothing after is wanted.
TEST(key_bytes, a_byte_that_breaks_the_form_ends_the_key) {
    const std::vector<std::string> broken = {
        "\x1b[\x01",      // a control code inside a control sequence
        "\x1b[1\x80",     // a high byte inside a control sequence
        "\x1bO2\x01",     // a control code inside an SS3 sequence
        "\x1b\x1b[\x01",  // the same after Alt
        "\x9b\x1b",       // Escape after the 8-bit CSI
        "\xc3"
        "a",  // a first byte of two followed by a letter
        "\xe2\x82"
        "b",         // a first byte of three, one continuation, then a letter
        "\xe0\x80",  // an overlong form
        "\xed\xa0",  // a surrogate
        "\xf4\x90",  // beyond U+10FFFF
        "\x80",
        "\xbf",  // a continuation byte alone
        "\xc0",
        "\xc1",  // first bytes that only begin overlong forms
        "\xf5",
        "\xff",  // bytes that never begin a character
    };
    for (const std::string& key : broken) {
        EXPECT_TRUE(loan::key_is_whole(key)) << testing::PrintToString(key);
    }
}

// Escape may be the first byte of a longer key, and so may Escape after Escape (Alt with a key
// that begins with Escape): only the pause after it ends such a key.
TEST(key_bytes, escape_alone_or_after_escape_waits_for_the_pause) {
    for (const std::string& key :
         {std::string("\x1b"), std::string("\x1b\x1b"), std::string("\x1b\x1b\x1b")}) {
        EXPECT_FALSE(loan::key_is_whole(key)) << key.size();
    }
}

TEST(key_bytes, a_run_of_parameters_is_cut_at_the_longest_key) {
    std::string key = "\x1b[";
    while (key.size() < loan::longest_key - 1) {
        key += '1';
        EXPECT_FALSE(loan::key_is_whole(key)) << key.size();
    }
    key += '1';
    EXPECT_TRUE(loan::key_is_whole(key));
}

// The manual page promises that a key of up to 32 bytes is read whole: a run of parameters is
// cut at the 32nd byte, not before and not after.
TEST(key_bytes, a_key_of_32_bytes_is_the_longest) {
    constexpr std::size_t longest_in_the_manual = 32;
    const std::string start = "\x1b[" + std::string(longest_in_the_manual - 3, '1');
    EXPECT_FALSE(loan::key_is_whole(start));  // 31 bytes
    EXPECT_TRUE(loan::key_is_whole(start + "1"));
}

// The two marks of a bracketed paste, and keys of the same form that are no marks.
TEST(key_bytes, only_the_two_marks_of_a_bracketed_paste_are_paste_marks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"\x1b[200~", true},      {"\x1b[201~", true},   {"\x1b[202~", false},
        {"\x1b[20~", false},      {"\x1b[2000~", false}, {"\x1b[200", false},
        {"\x1b\x1b[200~", false}, {"y", false},          {"\x1b[15~", false},
    };
    for (const auto& [key, mark] : cases) {
        EXPECT_EQ(loan::is_paste_mark(key), mark) << testing::PrintToString(key);
        EXPECT_EQ(loan::is_paste_end_mark(key), key == "\x1b[201~") << testing::PrintToString(key);
    }
}

}  // namespace
