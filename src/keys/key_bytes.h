// Which bytes after the first byte of a key belong to the same key: the rest of an escape
// sequence, or the continuation bytes of one UTF-8 character; and which keys are no keys but
// the marks that a terminal in bracketed-paste mode puts around a paste.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// No key is longer than this; a longer run of bytes is cut here.
constexpr std::size_t longest_key = 32;

// Whether the bytes read so far form a whole key, so that no further byte belongs to it.
// A key is one of:
// - a control sequence: ESC [ then parameter and intermediate bytes (0x20 to 0x3F) and one
//   final byte (0x40 to 0x7E), such as the up arrow ESC [ A, F5 ESC [ 1 5 ~ or Ctrl-right
//   ESC [ 1 ; 5 C; ESC [ [ and one byte, as the Linux console sends F1 to F5; a mouse report
//   ESC [ M and three bytes of any value;
// - an SS3 sequence: ESC O, parameter bytes and one final byte, such as F1 ESC O P or
//   Shift-F1 ESC O 2 P;
// - the same two introduced by a C1 control instead of ESC and a letter: CSI (the byte 0x9B,
//   or U+009B in UTF-8) and SS3 (0x8F, or U+008F);
// - ESC followed by a whole key (Alt with that key): Alt-x ESC x, Alt-Up ESC ESC [ A, Alt with
//   a UTF-8 character;
// - one UTF-8 character, its first byte and the continuation bytes it announces;
// - any other single byte.
// ESC alone, or ESC ESC, may go on and so is never whole: only the pause after it ends it.
// A byte that cannot continue the key's form ends it there (it stays part of the key), and so
// does reaching longest_key. An empty key is not whole.
bool key_is_whole(std::string_view key);

// Whether a whole key is the start or the end mark of a bracketed paste, ESC [ 2 0 0 ~ or
// ESC [ 2 0 1 ~, which a terminal sends around pasted text while bracketed-paste mode is on.
bool is_paste_mark(std::string_view key);

// Whether a whole key is the end mark of a bracketed paste, ESC [ 2 0 1 ~.
bool is_paste_end_mark(std::string_view key);

}  // namespace loan
