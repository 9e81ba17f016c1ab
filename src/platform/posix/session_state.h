// What a terminal session holds on POSIX hosts: the echo terminal, the session mode with its
// signal handling, a paste begun at the answer, and the line input of the numbers.
#pragma once

#include "platform/console.h"
#include "platform/posix/job_control.h"
#include "platform/posix/key_input.h"
#include "platform/posix/line_input.h"

namespace loan::platform {

struct terminal_session::state {
    echo_terminal echo;
    posix::session_mode mode;
    posix::answer_paste paste;  // ended before the session mode, while the program reads
    posix::terminal_line_input numbers{echo, paste};
    column_hint* column = &numbers;
};

}  // namespace loan::platform
