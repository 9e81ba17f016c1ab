// The terminal's settings as the program uses them on POSIX hosts: the session mode made from
// the user's settings, and the user's settings as the line input follows them.
#pragma once

#include <termios.h>

#include "keys/terminal_line_editor.h"

namespace loan::platform::posix {

// The session mode: bytes one at a time as they come, with no echo, no line editing, no signal
// keys, no translation of line ends, and all eight bits of each byte. Flow control stays as the
// user set it: with IXON the terminal itself takes the start and stop keys and pauses output.
termios session_settings(const termios& user);

// The two modes that the switch to and from the session mode passes through, so that the
// terminal itself fixes where the bytes it handled end (see job_control.cpp):
// - the user's settings without canonical input: each byte that comes is echoed by the
//   terminal as the user's settings say, and none is edited;
// - canonical input with no echo, no signal keys and no key that edits or ends a line (a
//   newline comes as a carriage return), so that no byte that comes moves the end of the last
//   line; with `echo`, each byte that comes is echoed as the user's settings say.
termios unedited_settings(const termios& user);
termios held_line_settings(const termios& user, bool echo);

// The user's settings as the line input follows them.
line_settings line_settings_of(const termios& user);

}  // namespace loan::platform::posix
