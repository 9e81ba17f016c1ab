// The columns a terminal's output reaches, as the line input of a terminal session follows the
// screen: each kind of byte from a column inside a tab stop, at one and at the first column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/column_hint.h"

namespace {

struct column_case {
    std::size_t from;
    std::string text;
    std::size_t to;
};

TEST(column_after, follows_each_kind_of_byte_as_a_terminal_does) {
    const std::vector<column_case> cases = {
        {0, "", 0},
        {37, "1", 38},                       // one column a printable byte
        {37, "Input: ", 44},                 // a prompt
        {37, "\t", 40},                      // a tab to the next multiple of 8
        {40, "\t", 48},                      // and from a tab stop to the next one
        {81, "\t", 88},                      // past the width of a screen: no wrap is counted
        {37, "\b", 36},                      // a backspace one column back
        {0, "\b", 0},                        // but not before the first
        {37, "\r", 0},                       // a carriage return to the first column
        {37, "ab\r\nc", 1},                  // a line end too
        {5, "\x07\x1b\x7f", 5},              // other control codes nowhere
        {5, "^[", 7},                        // caret notation is two printable bytes
        {5, "\xc3\xa9", 6},                  // a UTF-8 character one column
        {5, "\xe2\x82\xac\xe2\x82\xac", 7},  // each of its bytes after the first nowhere
        {0, "y1\t\b\b\b\b\b\b2", 3},         // an echo and its erase
    };
    for (const column_case& c : cases) {
        EXPECT_EQ(loan::column_after(c.from, c.text), c.to)
            << c.from << " " << testing::PrintToString(c.text);
    }
}

}  // namespace
