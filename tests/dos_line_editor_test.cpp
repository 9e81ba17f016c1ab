// The line editing of a DOS console: what each key does to the line and to the screen.
#include "keys/dos_line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class recorded_echo final : public loan::line_echo {
  public:
    void write(std::string_view text) override { screen += text; }
    std::string screen;
};

struct typed_line {
    const char* name;
    std::string keys;  // ending with Enter
    std::string line;  // as handed out
    bool ends_input;
    std::string echo;
};

void PrintTo(const typed_line& c, std::ostream* os) {
    *os << c.name;
}

class console_line_keys : public testing::TestWithParam<typed_line> {};

TEST_P(console_line_keys, edit_and_echo_the_line) {
    const typed_line& c = GetParam();
    loan::console_line line;
    recorded_echo echo;
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
        ASSERT_EQ(line.take(static_cast<unsigned char>(c.keys[i]), echo),
                  loan::console_line_event::more)
            << "key " << i;
    }
    ASSERT_EQ(line.take(static_cast<unsigned char>(c.keys.back()), echo),
              loan::console_line_event::line);
    const loan::console_line::finished finished = line.finished_line();
    EXPECT_EQ(finished.text, c.line);
    EXPECT_EQ(finished.ends_input, c.ends_input);
    EXPECT_EQ(echo.screen, c.echo);
}

// Each echo is what a DOS console shows for the keys: a character where the cursor is, a
// backspace, blank and backspace to wipe one column, CR LF for Enter.
INSTANTIATE_TEST_SUITE_P(
    table, console_line_keys,
    testing::Values(typed_line{"plain", "12.5\r", "12.5\n", false, "12.5\r\n"},
                    typed_line{"empty", "\r", "\n", false, "\r\n"},
                    typed_line{"backspace", "123\b4\r", "124\n", false, "123\b \b4\r\n"},
                    typed_line{"ctrl_backspace", "12\x7f\r", "1\n", false, "12\b \b\r\n"},
                    typed_line{"backspace_on_empty_line", "\b7\r", "7\n", false, "7\r\n"},
                    typed_line{"escape_cancels",
                               "99\x1b"
                               "5\r",
                               "5\n", false, "99\b \b\b \b5\r\n"},
                    typed_line{"control_in_caret_notation", "1\x01\b2\r", "12\n", false,
                               "1^A\b \b\b \b2\r\n"},
                    typed_line{"tab_as_blank", "1\t2\r", "1\t2\n", false, "1 2\r\n"},
                    typed_line{"code_page_byte_as_it_is", "\x82\r", "\x82\n", false, "\x82\r\n"},
                    typed_line{"ctrl_z_ends_input",
                               "12\x1a"
                               "3\r",
                               "12", true, "12^Z3\r\n"},
                    typed_line{"ctrl_z_erased", "12\x1a\b\r", "12\n", false, "12^Z\b \b\b \b\r\n"}),
    [](const testing::TestParamInfo<typed_line>& info) { return info.param.name; });

TEST(console_line, ctrl_c_drops_the_line_and_interrupts) {
    loan::console_line line;
    recorded_echo echo;
    line.take('4', echo);
    EXPECT_EQ(line.take(3, echo), loan::console_line_event::interrupt);
    line.take('5', echo);
    EXPECT_EQ(line.take('\r', echo), loan::console_line_event::line);
    EXPECT_EQ(line.finished_line().text, "5\n");
    EXPECT_EQ(echo.screen, "4^C\r\n5\r\n");
}

TEST(console_line, a_full_line_rings_the_bell_and_keeps_erasing) {
    loan::console_line line;
    recorded_echo echo;
    for (std::size_t i = 0; i < loan::console_line::longest_line; ++i) {
        line.take('1', echo);
    }
    echo.screen.clear();
    line.take('2', echo);
    EXPECT_EQ(echo.screen, "\a");
    line.take('\b', echo);
    line.take('3', echo);
    EXPECT_EQ(echo.screen, "\a\b \b3");
    line.take('\r', echo);
    const std::string expected = std::string(loan::console_line::longest_line - 1, '1') + "3\n";
    EXPECT_EQ(line.finished_line().text, expected);
}

}  // namespace
