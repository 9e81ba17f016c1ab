#include "keys/key_echo.h"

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
    EXPECT_EQ(loan::key_echo(GetParam().key), GetParam().echo);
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
        echo_case{"surrogate", "\xed\xa0\x80", "M-mM- M-^@"}),
    [](const testing::TestParamInfo<echo_case>& info) { return info.param.name; });

// Whatever the bytes, the echo holds no control code but the five harmless ones, no delete and
// no byte from 0x80 up outside a whole UTF-8 character.
TEST(key_echo_bytes, no_byte_alone_reaches_the_terminal_as_a_control_code) {
    for (int code = 0; code < 256; ++code) {
        const std::string echo = loan::key_echo(std::string(1, static_cast<char>(code)));
        for (const char c : echo) {
            const auto byte = static_cast<unsigned char>(c);
            const bool harmless = (byte >= 0x20 && byte < 0x7F) || byte == 7 || byte == 8 ||
                                  byte == 9 || byte == 10 || byte == 13;
            EXPECT_TRUE(harmless) << "code " << code << " echoes byte " << int{byte};
        }
    }
}

}  // namespace
