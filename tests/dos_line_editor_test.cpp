// The line editing of a DOS console: what each key does to the line and to the screen.
#include "keys/dos_line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class recorded_echo final : public loan::dos_line_echo {
  public:
    void write(std::string_view text) override { screen += text; }
    void up_to_row_end() override { screen += "<up>"; }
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

// Types the keys: each but the last goes on with the line, and the last ends it.
void type_line(loan::dos_line_editor& line, const std::string& keys, loan::dos_line_echo& echo) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        ASSERT_EQ(line.take(static_cast<unsigned char>(keys[i]), echo), loan::dos_line_event::more)
            << "key " << i;
    }
    ASSERT_EQ(line.take(static_cast<unsigned char>(keys.back()), echo), loan::dos_line_event::line);
}

class dos_line_editor_keys : public testing::TestWithParam<typed_line> {};

TEST_P(dos_line_editor_keys, edit_and_echo_the_line) {
    const typed_line& c = GetParam();
    loan::dos_line_editor line;
    recorded_echo echo;
    ASSERT_NO_FATAL_FAILURE(type_line(line, c.keys, echo));
    const loan::dos_line_editor::finished finished = line.finished_line();
    EXPECT_EQ(finished.text, c.line);
    EXPECT_EQ(finished.ends_input, c.ends_input);
    EXPECT_EQ(echo.screen, c.echo);
}

// Each echo is what a DOS console shows for the keys: a character where the cursor is, a
// backspace, blank and backspace to wipe one column, CR LF for Enter.
INSTANTIATE_TEST_SUITE_P(
    table, dos_line_editor_keys,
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

TEST(dos_line_editor, ctrl_c_drops_the_line_and_interrupts) {
    loan::dos_line_editor line;
    recorded_echo echo;
    line.take('4', echo);
    EXPECT_EQ(line.take(3, echo), loan::dos_line_event::interrupt);
    line.take('5', echo);
    EXPECT_EQ(line.take('\r', echo), loan::dos_line_event::line);
    EXPECT_EQ(line.finished_line().text, "5\n");
    EXPECT_EQ(echo.screen, "4^C\r\n5\r\n");
}

TEST(dos_line_editor, a_full_line_rings_the_bell_and_keeps_erasing) {
    loan::dos_line_editor line;
    recorded_echo echo;
    for (std::size_t i = 0; i < loan::dos_line_editor::longest_line; ++i) {
        line.take('1', echo);
    }
    echo.screen.clear();
    line.take('2', echo);
    EXPECT_EQ(echo.screen, "\a");
    line.take('\b', echo);
    line.take('3', echo);
    EXPECT_EQ(echo.screen, "\a\b \b3");
    line.take('\r', echo);
    const std::string expected = std::string(loan::dos_line_editor::longest_line - 1, '1') + "3\n";
    EXPECT_EQ(line.finished_line().text, expected);
}

// A text screen of `width` columns, as a DOS console writes on it: a character at the cursor
// and the cursor one column on, from a row's last column to the start of the next row; a
// backspace one column left but never off its row; CR to the row's start, LF a row down; the
// bell nothing. up_to_row_end is the cursor set to the last column of the row above.
class text_screen final : public loan::dos_line_echo {
  public:
    text_screen(std::size_t width, const std::string& before) : width_(width) { write(before); }

    void write(std::string_view text) override {
        for (const char c : text) {
            if (c == '\b') {
                column_ -= column_ != 0 ? 1 : 0;
            } else if (c == '\r') {
                column_ = 0;
            } else if (c == '\n') {
                ++row_;
            } else if (c != '\a') {
                at(row_)[column_] = c;
                if (++column_ == width_) {
                    column_ = 0;
                    ++row_;
                }
            }
        }
    }

    void up_to_row_end() override {
        ASSERT_NE(row_, 0U) << "up from the top row";
        --row_;
        column_ = width_ - 1;
    }

    // The rows down to the cursor's or the last that is not blank, each without its trailing
    // blanks, and the cursor as row and column.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (std::string row : rows_) {
            row.erase(row.find_last_not_of(' ') + 1);
            shown.push_back(row);
        }
        shown.resize(std::max(shown.size(), row_ + 1));
        while (shown.size() > row_ + 1 && shown.back().empty()) {
            shown.pop_back();
        }
        return shown;
    }
    std::pair<std::size_t, std::size_t> cursor() const { return {row_, column_}; }

  private:
    std::string& at(std::size_t row) {
        while (rows_.size() <= row) {
            rows_.emplace_back(width_, ' ');
        }
        return rows_[row];
    }

    std::size_t width_;
    std::vector<std::string> rows_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
};

struct wrapped_line {
    const char* name;
    std::size_t width;
    std::string before;  // on the screen before the line: a prompt
    std::string keys;    // ending with Enter
    std::string line;    // as handed out
    std::vector<std::string> rows;
};

void PrintTo(const wrapped_line& c, std::ostream* os) {
    *os << c.name;
}

class dos_line_editor_rows : public testing::TestWithParam<wrapped_line> {};

// After the keys, the screen shows what the line holds: nothing is left of an erased character
// on any row, and the cursor, after Enter, is at the start of the row below the line.
TEST_P(dos_line_editor_rows, the_screen_shows_what_the_line_holds) {
    const wrapped_line& c = GetParam();
    text_screen screen(c.width, c.before);
    loan::dos_line_editor line;
    line.start_at(screen.cursor().second, c.width);
    ASSERT_NO_FATAL_FAILURE(type_line(line, c.keys, screen));
    EXPECT_EQ(line.finished_line().text, c.line);
    std::vector<std::string> rows = c.rows;
    rows.emplace_back();  // the row Enter moved to
    EXPECT_EQ(screen.rows(), rows);
    EXPECT_EQ(screen.cursor(), std::make_pair(c.rows.size(), std::size_t{0}));
}

const std::string prompt = "Input amount of bank loan to borrow: ";  // 37 columns
const std::string sixty_digits = std::string(30, '1') + std::string(30, '2');

INSTANTIATE_TEST_SUITE_P(
    table, dos_line_editor_rows,
    testing::Values(
        // 37 + 60 columns: the line wraps after 43 digits; Escape wipes both rows.
        wrapped_line{"escape_over_two_rows",
                     80,
                     prompt,
                     sixty_digits + "\x1b" + "5000\r",
                     "5000\n",
                     {prompt + "5000"}},
        // 50 Backspaces leave the first 10 digits.
        wrapped_line{"backspaces_over_two_rows",
                     80,
                     prompt,
                     sixty_digits + std::string(50, '\b') + "5000\r",
                     "1111111111"
                     "5000\n",
                     {prompt + "1111111111" + "5000"}},
        // 43 digits fill the row; the erase of the 43rd is in the last column of the row
        // above. A line that fills its row leaves the cursor on the next, empty row.
        wrapped_line{"erase_at_the_row_end",
                     80,
                     prompt,
                     std::string(43, '7') + "\b" + "8\r",
                     std::string(42, '7') + "8\n",
                     {prompt + std::string(42, '7') + "8", ""}},
        // 127 characters on 40-column rows from column 37: four rows, all erased.
        wrapped_line{"escape_over_four_rows",
                     40,
                     prompt,
                     std::string(127, '3') + "\x1b"
                                             "9\r",
                     "9\n",
                     {prompt + "9"}},
        // ^A split over two rows, erased column by column.
        wrapped_line{"caret_notation_over_the_row_end",
                     40,
                     std::string(39, 'p'),
                     "\x01\b23\r",
                     "23\n",
                     {std::string(39, 'p') + "2", "3"}},
        // Erased and typed again across the boundary: the screen and the line agree.
        wrapped_line{"erase_and_type_across",
                     40,
                     prompt,
                     "123456"
                     "\b\b\b\b"
                     "ab\r",
                     "12ab\n",
                     {prompt + "12a", "b"}},
        // A line that starts at a row's start: Escape stops at its first column.
        wrapped_line{"from_the_row_start",
                     40,
                     "",
                     std::string(45, '4') + "\x1b"
                                            "6\r",
                     "6\n",
                     {"6"}}),
    [](const testing::TestParamInfo<wrapped_line>& info) { return info.param.name; });

TEST(dos_line_editor, without_the_width_an_erase_stays_on_its_row) {
    loan::dos_line_editor line;
    recorded_echo echo;
    for (char c : std::string(90, '1')) {
        line.take(static_cast<unsigned char>(c), echo);
    }
    echo.screen.clear();
    line.take(0x1b, echo);
    EXPECT_EQ(echo.screen.find("<up>"), std::string::npos);
    EXPECT_EQ(echo.screen.size(), 90U * 3);
}

}  // namespace
