// Standard input, output and error as the program's byte streams on POSIX hosts, over their
// file descriptors.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/posix/job_control.h"

namespace loan::platform {

void make_input_blocking() {
    const int flags = fcntl(posix::input_fd, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0) {
        fcntl(posix::input_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
}

byte_source::read_result descriptor_source::read_some(char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = read(fd_, into, room);
        if (got >= 0) {
            return {static_cast<std::size_t>(got), 0};
        }
        if (errno != EINTR) {
            return {0, errno};
        }
    }
}

descriptor_sink::descriptor_sink(int fd) : fd_(fd) {}

int descriptor_sink::write_out(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Left non-blocking and full: wait for room.
            pollfd ready{fd_, POLLOUT, 0};
            while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
            }
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return written == 0 ? EIO : errno;
        }
    }
    return 0;
}

}  // namespace loan::platform
