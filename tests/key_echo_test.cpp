#include "keys/key_echo.h"

#include "keys/caret_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct echo_case {
    const char* name;
    std::string key;
    std::string echo;
};

void PrintTo(const echo_case& c, std::ostream* os) {
    *os << c.name;
}

class key_echo : public testing::TestWithParam<echo_case> {};

TEST_P(key_echo, shows_the_key_safely) {
    EXPECT_EQ(loan::key_echo(GetParam().key).view(), GetParam().echo);
}

// Caret notation: the code plus 64, so 27 is ^[ and 3 is ^C; 127 is ^?. From 0x80 up a byte
// outside a whole character is M- and its low seven bits: 0x9B - 0x80 = 0x1B is M-^[,
// 0xE9 - 0x80 = 0x69 is M-i.
INSTANTIATE_TEST_SUITE_P(
    keys, key_echo,
    testing::Values(
        echo_case{"letter", "y", "y"}, echo_case{"blank", " ", " "}, echo_case{"tilde", "~", "~"},
        echo_case{"bell", "\a", "\a"}, echo_case{"backspace", "\b", "\b"},
        echo_case{"tab", "\t", "\t"}, echo_case{"line_feed", "\n", "\n"},
        echo_case{"enter", "\r", "\r"}, echo_case{"nul", std::string(1, '\0'), "^@"},
        echo_case{"ctrl_c", "\x03", "^C"}, echo_case{"ctrl_d", "\x04", "^D"},
        echo_case{"ctrl_n", "\x0e", "^N"}, echo_case{"ctrl_o", "\x0f", "^O"},
        echo_case{"escape", "\x1b", "^["}, echo_case{"unit_separator", "\x1f", "^_"},
        echo_case{"delete", "\x7f", "^?"}, echo_case{"up_arrow", "\x1b[A", "^[[A"},
        echo_case{"f1", "\x1bOP", "^[OP"}, echo_case{"f5", "\x1b[15~", "^[[15~"},
        echo_case{"linux_f1", "\x1b[[A", "^[[[A"}, echo_case{"alt_x", "\x1bx", "^[x"},
        echo_case{"alt_delete", "\x1b\x7f", "^[^?"}, echo_case{"alt_enter", "\x1b\r", "^[\r"},
        echo_case{"e_acute", "\xc3\xa9", "\xc3\xa9"},
        echo_case{"euro", "\xe2\x82\xac", "\xe2\x82\xac"},
        echo_case{"four_bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        echo_case{"alt_e_acute", "\x1b\xc3\xa9", "^[\xc3\xa9"},
        echo_case{"c1_control_sequence_introducer", "\x9b", "M-^["},
        echo_case{"high_delete", "\xff", "M-^?"}, echo_case{"latin1_e_acute", "\xe9", "M-i"},
        echo_case{"cut_character", "\xc3", "M-C"},
        echo_case{"broken_character",
                  "\xc3"
                  "a",
                  "M-Ca"},
        echo_case{"overlong_slash", "\xc0\xaf", "M-@M-/"},
        echo_case{"surrogate", "\xed\xa0\x80", "M-mM- M-^@"},
        // A C1 control as a UTF-8 character shows as the byte of its code would: U+009B as
        // 0x9B, M-^[; U+0080 as M-^@, U+009F (0x9F - 0x80 = 0x1F) as M-^_. U+00A0 is the first
        // character after them and shows as it is.
        echo_case{"c1_control_sequence_introducer_character", "\xc2\x9b", "M-^["},
        echo_case{"first_c1_character", "\xc2\x80", "M-^@"},
        echo_case{"last_c1_character", "\xc2\x9f", "M-^_"},
        echo_case{"no_break_space", "\xc2\xa0", "\xc2\xa0"},
        echo_case{"up_arrow_with_c1_introducer", "\xc2\233A", "M-^[A"},
        echo_case{"up_arrow_with_8_bit_introducer", "\233A", "M-^[A"},
        echo_case{"alt_up", "\x1b\x1b[A", "^[^[[A"}, echo_case{"shift_f1", "\x1bO2P", "^[O2P"},
        echo_case{"mouse_report", "\x1b[M !!", "^[[M !!"},
        // 0xFF - 0x80 = 0x7F is M-^?, 0xA0 - 0x80 = 0x20 is M- and a blank.
        echo_case{"mouse_report_far_out", "\x1b[M#\xff\xa0", "^[[M#M-^?M- "},
        echo_case{"u07c0", "\xdf\x80", "\xdf\x80"}, echo_case{"u07ff", "\xdf\xbf", "\xdf\xbf"},
        echo_case{"uf000", "\xef\x80\x80", "\xef\x80\x80"},
        echo_case{"full_width_a", "\xef\xbc\xa1", "\xef\xbc\xa1"},
        echo_case{"uffff", "\xef\xbf\xbf", "\xef\xbf\xbf"}),
    [](const testing::TestParamInfo<echo_case>& info) { return info.param.name; });

// Whatever the bytes, the echo holds no control code but the five harmless ones, no delete and
// no byte from 0x80 up outside a whole UTF-8 character.
TEST(key_echo_bytes, no_byte_alone_reaches_the_terminal_as_a_control_code) {
    for (int code = 0; code < 256; ++code) {
        const std::string echo(loan::key_echo(std::string(1, static_cast<char>(code))).view());
        for (const char c : echo) {
            const auto byte = static_cast<unsigned char>(c);
            const bool harmless = (byte >= 0x20 && byte < 0x7F) || byte == 7 || byte == 8 ||
                                  byte == 9 || byte == 10 || byte == 13;
            EXPECT_TRUE(harmless) << "code " << code << " echoes byte " << int{byte};
        }
    }
}

// The code point of the well-formed UTF-8 character of `length` bytes at `at`, or -1 when the
// bytes there are not one (a missing or wrong continuation byte, an overlong form, a surrogate
// or a value beyond U+10FFFF). Written apart from the program's own rules, from the encoding's
// definition: 2 bytes carry 11 bits from U+0080, 3 bytes 16 bits from U+0800, 4 bytes 21 bits
// from U+10000.
long decode(const std::string& text, std::size_t at, std::size_t length) {
    static constexpr unsigned char lead_mask[] = {0, 0, 0x1F, 0x0F, 0x07};
    static constexpr long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (at + length > text.size()) {
        return -1;
    }
    long value = static_cast<unsigned char>(text[at]) & lead_mask[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            return -1;
        }
        value = value * 64 + (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < smallest[length] || surrogate || value > 0x10FFFF ? -1 : value;
}

// Whatever two bytes a key holds, the echo is well-formed UTF-8 with no control code but the
// five harmless ones, no delete and no C1 control character.
TEST(key_echo_bytes, no_pair_of_bytes_reaches_the_terminal_as_a_control) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string key{static_cast<char>(first), static_cast<char>(second)};
            const std::string echo(loan::key_echo(key).view());
            for (std::size_t at = 0; at < echo.size();) {
                const auto byte = static_cast<unsigned char>(echo[at]);
                if (byte < 0x80) {
                    const bool harmless = (byte >= 0x20 && byte < 0x7F) || byte == 7 || byte == 8 ||
                                          byte == 9 || byte == 10 || byte == 13;
                    ASSERT_TRUE(harmless) << first << " " << second << " echoes " << int{byte};
                    ++at;
                    continue;
                }
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                const long character = decode(echo, at, length);
                ASSERT_GE(character, 0x80) << first << " " << second << " echoes a broken form";
                ASSERT_GT(character, 0x9F) << first << " " << second << " echoes a C1 control";
                at += length;
            }
        }
    }
}

}  // namespace

namespace {

// The longest key fits whole even when each of its bytes takes the longest form; bytes past it
// are not shown.
TEST(key_echo_bytes, the_longest_key_shows_whole_and_no_more) {
    std::string shown;
    for (std::size_t i = 0; i < loan::longest_key; ++i) {
        shown += "M-^[";
    }
    const std::string longest(loan::longest_key, '\x9b');
    EXPECT_EQ(loan::key_echo(longest).view(), shown);
    EXPECT_EQ(loan::key_echo(longest + "\x9b").view(), shown);
    EXPECT_EQ(loan::key_echo(std::string(loan::longest_key + 1, 'a')).view(),
              std::string(loan::longest_key, 'a'));
}

}  // namespace

namespace {

struct caret_case {
    unsigned char byte;
    const char* shown;
};

// From the ASCII chart, 16 rows by 8 columns: each control code 0 to 31 shares its row with
// one of @, A to Z, [, \, ], ^ and _ (codes 64 to 95), four columns over; delete (127) shares
// its row with ? (63). A byte that is no control code is turned the same way: 'a' (97) gives !
// (33).
TEST(caret_notation, shows_caret_and_the_character_four_columns_over) {
    const caret_case cases[] = {
        {0x00, "^@"}, {0x01, "^A"},  {0x03, "^C"}, {0x08, "^H"}, {0x09, "^I"}, {0x1A, "^Z"},
        {0x1B, "^["}, {0x1C, "^\\"}, {0x1F, "^_"}, {0x7F, "^?"}, {'a', "^!"},
    };
    for (const caret_case& c : cases) {
        EXPECT_EQ(loan::caret_notation(c.byte).view(), c.shown) << "byte " << int{c.byte};
    }
}

}  // namespace
