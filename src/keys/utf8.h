// The shape of one UTF-8 character: how many continuation bytes its first byte announces and
// which bytes may follow, so that overlong forms, surrogates and values beyond U+10FFFF never
// count as a character.
#pragma once

#include <cstddef>

namespace loan::utf8 {

// The number of continuation bytes after `lead` (1 to 3), or 0 when `lead` is a byte below
// 0x80 or cannot begin a character.
constexpr int continuation_count(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 3;
    }
    return 0;
}

// Whether `byte` may stand at position `index` (1 to 3) of a character that begins with `lead`.
constexpr bool continues(unsigned char lead, std::size_t index, unsigned char byte) {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (index == 1) {
        if (lead == 0xE0) {
            low = 0xA0;  // below: overlong
        } else if (lead == 0xED) {
            high = 0x9F;  // above: surrogates
        } else if (lead == 0xF0) {
            low = 0x90;  // below: overlong
        } else if (lead == 0xF4) {
            high = 0x8F;  // above: beyond U+10FFFF
        }
    }
    return byte >= low && byte <= high;
}

}  // namespace loan::utf8
