#include "keys/key_echo.h"

#include <algorithm>

#include "keys/caret_notation.h"
#include "keys/utf8.h"

namespace loan {
namespace {

bool shows_as_it_is(unsigned char byte) {
    return (byte >= 0x20 && byte <= 0x7E) || byte == 7 || byte == 8 || byte == 9 || byte == 10 ||
           byte == 13;
}

// Room for four characters for each byte of the key is always left.
void append(echo_text& text, char c) {
    text.chars[text.size++] = c;
}

void append_caret(echo_text& text, unsigned char control) {
    const caret_text caret = caret_notation(control);
    for (const char c : caret.chars) {
        append(text, c);
    }
}

void append_byte(echo_text& text, unsigned char byte) {
    if (byte >= 0x80) {
        const auto low = static_cast<unsigned char>(byte - 0x80);
        append(text, 'M');
        append(text, '-');
        if (low >= 0x20 && low <= 0x7E) {
            append(text, static_cast<char>(low));
        } else {
            append_caret(text, low);
        }
    } else if (shows_as_it_is(byte)) {
        append(text, static_cast<char>(byte));
    } else {
        append_caret(text, byte);
    }
}

// The length of the whole UTF-8 character at the start of `bytes`, or 0 when there is none.
std::size_t character_length(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto wanted = static_cast<std::size_t>(utf8::continuation_count(lead));
    if (wanted == 0 || bytes.size() <= wanted) {
        return 0;
    }
    for (std::size_t i = 1; i <= wanted; ++i) {
        if (!utf8::continues(lead, i, static_cast<unsigned char>(bytes[i]))) {
            return 0;
        }
    }
    return wanted + 1;
}

// Whether the whole character of `length` bytes at the start of `bytes` is a C1 control
// (U+0080 to U+009F), which some terminals obey as the control of that code.
bool is_c1_control(std::string_view bytes, std::size_t length) {
    return length == 2 && static_cast<unsigned char>(bytes[0]) == 0xC2 &&
           static_cast<unsigned char>(bytes[1]) <= 0x9F;
}

}  // namespace

echo_text key_echo(std::string_view key) {
    echo_text text;
    key = std::string_view(key.data(), std::min(key.size(), longest_key));
    while (!key.empty()) {
        const std::size_t character = character_length(key);
        if (is_c1_control(key, character)) {
            append_byte(text, static_cast<unsigned char>(key[1]));  // shown as the byte of its code
            key.remove_prefix(character);
        } else if (character > 0) {
            for (std::size_t i = 0; i < character; ++i) {
                append(text, key[i]);
            }
            key.remove_prefix(character);
        } else {
            append_byte(text, static_cast<unsigned char>(key[0]));
            key.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace loan
