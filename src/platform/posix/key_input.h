// Reading the terminal's bytes on POSIX hosts: one byte as it comes, and one key whole, its
// later bytes taken only while they follow within a few tens of milliseconds.
#pragma once

#include <cstddef>
#include <string_view>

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

// Reads the rest of a key whose first `size` bytes are in `key` (at least longest_key of room),
// each later byte only while it follows within a few tens of milliseconds of the one before.
// `shown` counts the key's first bytes that the terminal's own line editing took, and so
// echoed. False, with `error` set, when the terminal hung up or could not be read meanwhile.
bool read_rest_of_key(char* key, std::size_t& size, std::size_t& shown, int& error);

// A bracketed paste that began at the answer, while its end mark has not been read: the mark is
// dropped wherever it comes, at the next answer or on a number line (terminal_line_input). One
// still open when the session ends is read through its end mark while its bytes keep coming, so
// that neither the mark nor the rest of the paste is left for the program that reads next.
class answer_paste {
  public:
    answer_paste() = default;
    ~answer_paste();
    answer_paste(const answer_paste&) = delete;
    answer_paste& operator=(const answer_paste&) = delete;

    bool is_open() const { return open_; }
    // A paste mark read (is_paste_mark): the start mark opens the paste, the end mark closes it.
    void take_mark(std::string_view mark);

  private:
    bool open_ = false;
};

// Reads one key as terminal_session::read_key (platform/console.h) says, without its echo:
// gives the key's bytes in `key` (at least longest_key of room) and their count in `size`, and
// in `shown` how many of its first bytes the terminal's own line editing took and echoed
// (typed while the program was stopped, or before it switched). A bracketed paste's mark
// (is_paste_mark) is read, told to `paste` and dropped, and the key is the one after it: a
// paste's first key is the answer.
key_read read_terminal_key(char* key, std::size_t& size, std::size_t& shown, answer_paste& paste);

}  // namespace loan::platform::posix
