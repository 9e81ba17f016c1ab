// What a terminal session holds on Windows: the echo console, and standard input as the
// console's own line editing gives it.
#pragma once

#include "platform/console.h"

namespace loan::platform {

struct terminal_session::state {
    echo_terminal echo;
    descriptor_source numbers{0};
    column_hint* column = nullptr;  // the console's own line editing needs no column
};

}  // namespace loan::platform
