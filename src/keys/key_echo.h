// The echo of a key that is safe to write to any terminal: it can move the cursor or ring the
// bell, but never start a control sequence or switch the terminal's character set.
#pragma once

#include <cstddef>
#include <string_view>

#include "keys/key_bytes.h"

namespace loan {

// The text that shows `key` (its bytes as read):
// - printable ASCII and bell (7), backspace (8), tab (9), line feed (10) and carriage return
//   (13) as they are;
// - every other control code in caret notation: ESC as ^[, Ctrl-C as ^C, 127 as ^?;
// - a whole UTF-8 character as it is, except a C1 control (U+0080 to U+009F), which shows as
//   the byte of its code does below: U+009B as M-^[;
// - any other byte from 0x80 up as M- and the rendering of its low seven bits, caret notation
//   for control codes, so 0x9B shows as M-^[ and 0xFF as M-^?.
// Each byte after the first shows as its own character: the up arrow ESC [ A shows as ^[[A.
// A key is at most longest_key bytes; bytes beyond that are not shown.
struct echo_text {
    static constexpr std::size_t capacity = 4 * longest_key;  // "M-^[" is the longest form
    char chars[capacity];
    std::size_t size = 0;

    std::string_view view() const { return {chars, size}; }
};
echo_text key_echo(std::string_view key);

}  // namespace loan
