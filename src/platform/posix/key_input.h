// Reading the terminal's bytes on POSIX hosts: one byte as it comes, and one key whole, its
// later bytes taken only while they follow within a few tens of milliseconds.
#pragma once

#include <cstddef>

#include "keys/key_read.h"

namespace loan::platform::posix {

// The outcome of reading one byte.
struct byte_read {
    enum class kind { byte, end, error };
    kind what;
    unsigned char byte = 0;  // with kind::byte
    int error = 0;           // with kind::error: the errno value
    bool edited = false;     // with kind::byte: the terminal's own line editing took it
};

// Reads one byte of standard input, waiting as long as it takes, and tells whether the
// terminal's own line editing took it (take_typed_ahead_byte). The byte is as a reader in the
// user's settings gets it: with istrip, its eighth bit cleared. In the session mode no read ends
// the input (the end-of-file key is a byte there): an end that a read reports then is the
// terminal hanging up, an input error (EIO).
byte_read read_terminal_byte();

// Reads one key as terminal_session::read_key (platform/console.h) says, without its echo:
// gives the key's bytes in `key` (at least longest_key of room) and their count in `size`. A
// bracketed paste's mark (is_paste_mark) is read and dropped, and the key is the one after it:
// a paste's first key is the answer.
key_read read_terminal_key(char* key, std::size_t& size);

}  // namespace loan::platform::posix
