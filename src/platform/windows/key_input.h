// Reading one key at the Windows console: the console switched to one-key mode for the read
// alone, Ctrl-C read as a key, and the key's bytes as a terminal would send them.
#pragma once

#include <cstddef>

#include "keys/key_read.h"

namespace loan::platform::windows {

// Reads one key as terminal_session::read_key (platform/console.h) says, without its echo, with
// the console in one-key mode for the read alone (no line editing, no echo of its own, Ctrl-C
// the key 3); every other console control event puts the mode back before the program ends.
// Gives the key's bytes in `key` (at least longest_key of room) and their count in `size`: a
// character in UTF-8, or the first code of a key without one (224 for the separate cursor
// block, F11 and F12, 0 for the other function keys and the keypad). A failed read is EIO.
key_read read_console_key(char* key, std::size_t& size);

}  // namespace loan::platform::windows
