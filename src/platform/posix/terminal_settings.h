// The terminal's settings as the program uses them on POSIX hosts: the session mode made from
// the user's settings, and the user's settings as the line input follows them.
#pragma once

#include <termios.h>

#include "keys/line_editor.h"

namespace loan::platform::posix {

// The session mode: bytes one at a time as they come, with no echo, no line editing, no signal
// keys, no translation of line ends, no flow control, and all eight bits of each byte.
termios session_settings(const termios& user);

// The user's settings as the line input follows them.
line_settings line_settings_of(const termios& user);

}  // namespace loan::platform::posix
