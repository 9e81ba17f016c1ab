// Which bytes after the first byte of a key belong to the same key: the rest of an escape
// sequence, or the continuation bytes of one UTF-8 character.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// No key is longer than this; a longer run of bytes is cut here.
constexpr std::size_t longest_key = 32;

// Whether the bytes read so far form a whole key, so that no further byte belongs to it.
// A key is one of:
// - ESC [ then parameter and intermediate bytes (0x20 to 0x3F) and one final byte (0x40 to
//   0x7E), such as the up arrow ESC [ A or F5 ESC [ 1 5 ~; ESC [ [ and one byte, as the Linux
//   console sends F1 to F5;
// - ESC O and one byte, such as F1 ESC O P;
// - ESC and one other byte (Alt with a key), where a UTF-8 first byte brings its continuation;
// - one UTF-8 character, its first byte and the continuation bytes it announces;
// - any other single byte.
// A byte that cannot continue the key's form ends it there (it stays part of the key), and so
// does reaching longest_key. An empty key is not whole.
bool key_is_whole(std::string_view key);

}  // namespace loan
