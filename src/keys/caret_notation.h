// Caret notation, the form a terminal shows a control character in: ^ and a printable character.
#pragma once

#include <string_view>

namespace loan {

// The two characters that show `byte`: ^ and the byte with its bit 0x40 flipped, so ^C for 3,
// ^[ for ESC, ^@ for 0 and ^? for 127. A control character (below 0x20, or 127) gets a
// printable character; any other byte is turned the same way.
struct caret_text {
    char chars[2];

    constexpr std::string_view view() const { return {chars, 2}; }
};

constexpr caret_text caret_notation(unsigned char byte) {
    return caret_text{{'^', static_cast<char>(byte ^ 0x40)}};
}

}  // namespace loan
