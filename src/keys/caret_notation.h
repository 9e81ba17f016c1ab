// Caret notation, the form a terminal shows a control character in: ^ and a printable character.
#pragma once

#include <string_view>

namespace loan {

// Whether `byte` is a control character, the only kind of byte that has a caret form: below
// 0x20, or 127. Any other byte, a printable one in particular, shows as itself.
constexpr bool is_control_character(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// The two characters that show the control character `byte`: ^ and the byte with its bit 0x40
// flipped, so ^C for 3, ^[ for ESC, ^@ for 0 and ^? for 127.
struct caret_text {
    char chars[2];

    constexpr std::string_view view() const { return {chars, 2}; }
};

constexpr caret_text caret_notation(unsigned char byte) {
    return caret_text{{'^', static_cast<char>(byte ^ 0x40)}};
}

}  // namespace loan
