// The console on POSIX hosts: which descriptors are terminals, the echo terminal and the key
// read of a terminal session.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keys/key_echo.h"
#include "platform/console.h"
#include "platform/posix/job_control.h"
#include "platform/posix/key_input.h"
#include "platform/posix/session_state.h"

namespace loan::platform {
namespace {

// Moves `fd` above 2, so that it can never stand in for a closed standard descriptor.
int above_standard(int fd) {
    if (fd >= 0 && fd <= 2) {
        const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        return high;
    }
    return fd;
}

// The terminal of standard input opened for writing, or the controlling terminal; -1 when
// there is neither.
int open_echo_terminal() {
    if (isatty(posix::input_fd) != 0) {
        char name[256];
        if (ttyname_r(posix::input_fd, name, sizeof name) == 0) {
            const int fd = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd >= 0) {
                return above_standard(fd);
            }
        }
    }
    return above_standard(open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

// Whether the program is in the background of `fd`, its controlling terminal: the terminal's
// foreground process group is another. A terminal that is not the controlling one has none.
bool in_background_of(int fd) {
    const pid_t foreground = tcgetpgrp(fd);
    return foreground != -1 && foreground != getpgrp();
}

}  // namespace

bool is_terminal(int fd) {
    return isatty(fd) != 0;
}

echo_terminal::echo_terminal() : handle_(open_echo_terminal()) {}

echo_terminal::~echo_terminal() {
    if (handle_ >= 0) {
        close(static_cast<int>(handle_));
    }
}

// In the background the echo is skipped: it is no output of the program's own, and a script
// run as a background job neither stops for it (with tostop) nor writes on the screen.
void echo_terminal::write(std::string_view text) const {
    if (handle_ < 0 || in_background_of(static_cast<int>(handle_))) {
        return;
    }
    while (!text.empty()) {
        const ssize_t written = ::write(static_cast<int>(handle_), text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

key_read terminal_session::read_whole_key(char* key, std::size_t& size) {
    // The bytes that the terminal's own echo has shown already are left out of those to echo;
    // the screen's column follows the whole key's echo, whoever wrote it.
    std::size_t shown = 0;
    const key_read read = posix::read_terminal_key(key, size, shown, state_.paste);
    if (read.code >= 0) {
        state_.numbers.key_echoed(key_echo(std::string_view(key, size)).view());
    }
    std::memmove(key, key + shown, size - shown);
    size -= shown;
    return read;
}

}  // namespace loan::platform
