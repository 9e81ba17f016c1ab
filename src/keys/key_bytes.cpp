#include "keys/key_bytes.h"

#include "keys/utf8.h"

namespace loan {
namespace {

constexpr unsigned char escape = 0x1B;

unsigned char byte_at(std::string_view bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

// One character from its first byte on: whole when it has every continuation byte its first
// byte announces, or when a byte breaks the form.
bool character_is_whole(std::string_view bytes) {
    const unsigned char lead = byte_at(bytes, 0);
    const auto wanted = static_cast<std::size_t>(utf8::continuation_count(lead));
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        if (!utf8::continues(lead, i, byte_at(bytes, i))) {
            return true;
        }
    }
    return bytes.size() > wanted;
}

// The bytes after ESC [.
bool control_sequence_is_whole(std::string_view rest) {
    if (rest.empty()) {
        return false;
    }
    if (rest[0] == '[') {
        return rest.size() >= 2;
    }
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x40 && byte <= 0x7E) {
            return true;  // the final byte
        }
        if (byte < 0x20 || byte > 0x3F) {
            return true;  // cannot be part of a control sequence
        }
    }
    return false;
}

}  // namespace

bool key_is_whole(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    if (key.size() >= longest_key) {
        return true;
    }
    if (byte_at(key, 0) != escape) {
        return character_is_whole(key);
    }
    if (key.size() == 1) {
        return false;
    }
    switch (key[1]) {
        case '[':
            return control_sequence_is_whole(key.substr(2));
        case 'O':
            return key.size() >= 3;
        default:
            return character_is_whole(key.substr(1));
    }
}

}  // namespace loan
