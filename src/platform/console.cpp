// What every host's console shares: the choice of output buffering and the running of a
// terminal session, whose state each host defines.
#include "platform/console.h"

#if defined(LOAN_HOST_DOS)
#include "platform/dos/session_state.h"
#elif defined(_WIN32)
#include "platform/windows/session_state.h"
#else
#include "platform/posix/session_state.h"
#endif

namespace loan::platform {

bool input_is_terminal() {
    return is_terminal(0);
}

void descriptor_sink::buffer_unless_terminal() {
    if (!is_terminal(fd_)) {
        set_buffer(buffer_, sizeof buffer_);
    }
}

int run_in_terminal_session(int (*body)(terminal_session& session, void* context), void* context) {
    terminal_session::state state;
    terminal_session session(state);
    return body(session, context);
}

}  // namespace loan::platform
