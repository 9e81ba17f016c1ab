// The console as the dialogue needs it, on each host: what standard input is, output buffering
// chosen by what standard output is, the continue key read as one whole key at the terminal
// without waiting for Enter, and the key's echo on the terminal rather than on standard output.
#pragma once

#include <cstdio>
#include <string_view>

#include "keys/key_read.h"

namespace loan::platform {

// Whether standard input is a terminal (then the key is read with read_terminal_key; from a
// file or a pipe it is read with read_scripted_key).
bool input_is_terminal();

// Puts standard input back in blocking mode when it was left non-blocking, so that every read
// waits for its input. Call once at the start.
void make_input_blocking();

// A stream that writes to `fd` (standard output or standard error) whole: when the descriptor
// was left non-blocking and is full, each write waits until it can be written, as a read waits
// for its input, instead of failing and losing the output. Its buffering is to be chosen
// before its first use (set_console_buffering, or setvbuf). A write that fails for another
// reason fails the stream with the system's reason in errno. Returns `standard`, the C
// library's stream on `fd`, where the host needs no other (after making it wait, where it can
// be told to). Call before any output.
std::FILE* whole_output(int fd, std::FILE* standard);

// Makes `stream` (on file descriptor `fd`) unbuffered when it is a terminal, so every prompt
// shows before the program waits, and fully buffered otherwise. Call before any output.
void set_console_buffering(std::FILE* stream, int fd);

// Reads one key from the terminal on standard input, bypassing the buffered stream, so text
// typed ahead for the numbers stays there. The terminal is in one-key mode for the read only:
// no waiting for Enter, no echo of its own, Ctrl-C and the other signal keys as plain codes.
// The first byte decides the answer; the bytes that belong to the same key (key_is_whole) and
// arrive within a few tens of milliseconds of the one before are read and dropped; a key
// pressed later stays unread. The key is echoed on the terminal as key_echo renders it. While
// the terminal is switched, a stop signal puts its settings back before the program stops, a
// continue signal switches it again and the read goes on waiting (typed-ahead keys are kept),
// and every other signal that ends the program puts them back first; a signal that was ignored
// stays ignored. Returns the first byte, the end of input, or a read error.
key_read read_terminal_key();

// Writes `text` on the terminal the program runs in, if there is one, never on standard output.
void echo_on_terminal(std::string_view text);

}  // namespace loan::platform
