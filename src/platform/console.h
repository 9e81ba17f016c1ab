// The console as the dialogue needs it: output buffering chosen by what standard output is,
// and the continue key, read straight from standard input without waiting for Enter and
// echoed on the controlling terminal.
#pragma once

#include <cstdio>

namespace loan::platform {

// Makes `stream` (on file descriptor `fd`) unbuffered when it is a terminal, so every prompt
// shows before the program waits, and fully buffered otherwise. Call before any output.
void set_console_buffering(std::FILE* stream, int fd);

// Reads one byte from file descriptor 0, bypassing the stdio buffer. When standard input is a
// terminal it is switched, for this one read only, to non-canonical input without echo and
// without signal keys, so the key arrives at once and Ctrl-C arrives as code 3. The byte is
// echoed on the controlling terminal, if there is one, never on standard output. Returns the
// byte (0 to 255), or -1 at the end of input or on a read error.
int read_key_with_echo();

}  // namespace loan::platform
