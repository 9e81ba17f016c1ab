#include "keys/key_bytes.h"

#include "keys/utf8.h"

namespace loan {
namespace {

constexpr unsigned char escape = 0x1B;
// The one-byte forms of the control sequence introducer (ESC [) and of SS3 (ESC O), and the
// first byte of their UTF-8 forms U+009B and U+008F.
constexpr unsigned char csi = 0x9B;
constexpr unsigned char ss3 = 0x8F;
constexpr unsigned char c1_lead = 0xC2;
// The bytes of a mouse report after ESC [ M: button, column and row.
constexpr std::size_t mouse_report_bytes = 3;

unsigned char byte_at(std::string_view bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

// The bytes after the first `count`, of which `bytes` has at least as many.
std::string_view after(std::string_view bytes, std::size_t count) {
    bytes.remove_prefix(count);
    return bytes;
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

// Parameter and intermediate bytes (0x20 to 0x3F), then one final byte (0x40 to 0x7E).
bool parameters_and_final_are_whole(std::string_view rest) {
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x40 && byte <= 0x7E) {
            return true;  // the final byte
        }
        if (byte < 0x20 || byte > 0x3F) {
            return true;  // cannot be part of the sequence
        }
    }
    return false;
}

// The bytes after the control sequence introducer.
bool control_sequence_is_whole(std::string_view rest) {
    if (rest.empty()) {
        return false;
    }
    if (rest[0] == '[') {
        return rest.size() >= 2;  // the Linux console's F1 to F5
    }
    if (rest[0] == 'M') {
        return rest.size() > mouse_report_bytes;
    }
    return parameters_and_final_are_whole(rest);
}

bool whole_from(std::string_view key);

// The bytes after ESC.
bool escaped_is_whole(std::string_view rest) {
    if (rest.empty()) {
        return false;
    }
    switch (rest[0]) {
        case '[':
            return control_sequence_is_whole(after(rest, 1));
        case 'O':
            return parameters_and_final_are_whole(after(rest, 1));
        default:
            return whole_from(rest);  // Alt with any key
    }
}

bool whole_from(std::string_view key) {
    const unsigned char lead = byte_at(key, 0);
    if (lead == escape) {
        return escaped_is_whole(after(key, 1));
    }
    if (lead == csi) {
        return control_sequence_is_whole(after(key, 1));
    }
    if (lead == ss3) {
        return parameters_and_final_are_whole(after(key, 1));
    }
    if (lead == c1_lead && key.size() >= 2 && byte_at(key, 1) == csi) {
        return control_sequence_is_whole(after(key, 2));
    }
    if (lead == c1_lead && key.size() >= 2 && byte_at(key, 1) == ss3) {
        return parameters_and_final_are_whole(after(key, 2));
    }
    return character_is_whole(key);
}

}  // namespace

bool key_is_whole(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    if (key.size() >= longest_key) {
        return true;
    }
    return whole_from(key);
}

bool is_paste_mark(std::string_view key) {
    return key == "\x1b[200~" || is_paste_end_mark(key);
}

bool is_paste_end_mark(std::string_view key) {
    return key == "\x1b[201~";
}

}  // namespace loan
