// What a terminal session holds on MS-DOS: the echo console, and the numbers as the program's
// own line editing over the one-key read gives them.
#pragma once

#include "platform/console.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/line_input.h"

namespace loan::platform {

struct terminal_session::state {
    dos::break_ends_program on_break;
    echo_terminal echo;
    dos::console_line_input numbers{echo};
    column_hint* column = nullptr;  // dos_line_editor edits from the cursor, needing no column
};

}  // namespace loan::platform
