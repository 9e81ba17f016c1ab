#include "console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace loan::platform {
namespace {

constexpr int input_fd = 0;

// Puts a terminal into one-key mode for its lifetime and restores the saved settings after;
// does nothing on a descriptor that is not a terminal. TCSANOW on both sides keeps any keys
// typed ahead.
class one_key_mode {
  public:
    explicit one_key_mode(int fd) : fd_(fd) {
        if (tcgetattr(fd_, &saved_) != 0) {
            return;
        }
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
    }
    ~one_key_mode() {
        if (active_) {
            tcsetattr(fd_, TCSANOW, &saved_);
        }
    }
    one_key_mode(const one_key_mode&) = delete;
    one_key_mode& operator=(const one_key_mode&) = delete;

  private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

int read_byte(int fd) {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return -1;
    }
}

// Opens the controlling terminal for writing on a descriptor above 2, so that it can never
// stand in for a closed standard descriptor. Returns -1 when there is none.
int open_terminal() {
    int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && fd <= 2) {
        const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        fd = high;
    }
    return fd;
}

void echo_on_terminal(unsigned char byte) {
    const int fd = open_terminal();
    if (fd < 0) {
        return;
    }
    while (write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
    close(fd);
}

}  // namespace

void set_console_buffering(std::FILE* stream, int fd) {
    if (isatty(fd) != 0) {
        std::setvbuf(stream, nullptr, _IONBF, 0);
    } else {
        std::setvbuf(stream, nullptr, _IOFBF, BUFSIZ);
    }
}

int read_key_with_echo() {
    int key = -1;
    {
        // A no-op when standard input is not a terminal (a file or a pipe).
        const one_key_mode mode(input_fd);
        key = read_byte(input_fd);
    }
    if (key >= 0) {
        echo_on_terminal(static_cast<unsigned char>(key));
    }
    return key;
}

}  // namespace loan::platform
