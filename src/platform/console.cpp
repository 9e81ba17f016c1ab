// What every host's console shares: the choice of output buffering, the running of a terminal
// session, whose state each host defines, and the echo of the key it reads.
#include "platform/console.h"

#include "keys/key_bytes.h"
#include "keys/key_echo.h"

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

terminal_session::terminal_session(state& storage) : state_(storage) {}

terminal_session::~terminal_session() = default;

byte_source& terminal_session::numbers() const {
    return state_.numbers;
}

column_hint* terminal_session::typing_column() const {
    return state_.column;
}

key_read terminal_session::read_key() {
    char key[longest_key];
    std::size_t size = 0;
    const key_read read = read_whole_key(key, size);
    if (read.code >= 0) {
        state_.echo.write(key_echo(std::string_view(key, size)).view());
    }
    return read;
}

int run_in_terminal_session(function_ref<int(terminal_session& session)> body) {
    terminal_session::state state;
    terminal_session session(state);
    return body(session);
}

}  // namespace loan::platform
