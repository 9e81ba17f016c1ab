#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

#include "keys/key_bytes.h"
#include "keys/key_echo.h"
#include "platform/console.h"

namespace loan::platform {
namespace {

constexpr int input_fd = 0;

// How long the next byte of the same key may take after the one before.
constexpr long key_byte_gap_ms = 50;

// What the signal handlers share with the key read: the settings to put back, and whether the
// terminal is switched to one-key mode now. Written by the key read only while the handled
// signals are blocked, and by the handlers, which block every other signal while they run.
termios saved_settings{};
volatile std::sig_atomic_t switched = 0;

// The signals that the key read handles. Stopping and continuing:
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Those whose default action ends the program (the real-time signals are added at run time):
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF,
    SIGXCPU,   SIGXFSZ, SIGSYS,  SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGSEGV, SIGTRAP,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// Whether the program may switch the terminal: it is in the terminal's foreground process
// group, or the terminal is not its controlling terminal, where job control does not apply.
// Async-signal-safe, as everything the handler calls.
bool in_foreground() {
    const pid_t foreground = tcgetpgrp(input_fd);
    return foreground == -1 || foreground == getpgrp();
}

termios one_key_settings(const termios& settings) {
    termios raw = settings;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Saves the settings (unless they are saved and the terminal still switched) and switches to
// one-key mode, when the program is in the foreground; in the background the next read stops
// it, and the continue signal comes back here. TCSANOW keeps the keys typed ahead.
void enter_one_key_mode() {
    if (!in_foreground()) {
        return;
    }
    if (switched == 0) {
        if (tcgetattr(input_fd, &saved_settings) != 0) {
            return;
        }
        switched = 1;
    }
    const termios raw = one_key_settings(saved_settings);
    tcsetattr(input_fd, TCSANOW, &raw);
}

// Puts the saved settings back; a program in the background leaves the terminal alone.
void leave_one_key_mode() {
    if (switched != 0 && in_foreground()) {
        tcsetattr(input_fd, TCSANOW, &saved_settings);
    }
    switched = 0;
}

extern "C" void on_key_read_signal(int signal_number);

struct sigaction handling_action() {
    struct sigaction action {};
    action.sa_handler = on_key_read_signal;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the read sees EINTR and goes on waiting
    return action;
}

// Lets `signal_number` take its default action (stop or end) now, then, if the program goes on
// (after a stop), handles it again.
void take_default_action(int signal_number) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    sigprocmask(SIG_BLOCK, &only, nullptr);
    const struct sigaction action = handling_action();
    sigaction(signal_number, &action, nullptr);
}

extern "C" void on_key_read_signal(int signal_number) {
    const int saved_errno = errno;
    if (signal_number == SIGCONT) {
        enter_one_key_mode();
    } else {
        leave_one_key_mode();
        take_default_action(signal_number);
    }
    errno = saved_errno;
}

// Every signal the key read handles, as a set.
sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : stop_signals) {
        sigaddset(&set, signal_number);
    }
    for (const int signal_number : ending_signals) {
        sigaddset(&set, signal_number);
    }
#ifdef SIGRTMIN
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        sigaddset(&set, signal_number);
    }
#endif
    sigaddset(&set, SIGCONT);
    return set;
}

// Blocks the handled signals for its lifetime.
class signals_blocked {
  public:
    signals_blocked() {
        const sigset_t set = handled_signals();
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~signals_blocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    signals_blocked(const signals_blocked&) = delete;
    signals_blocked& operator=(const signals_blocked&) = delete;

  private:
    sigset_t previous_{};
};

// Handles the signals for its lifetime, except those that were ignored, and then puts the
// previous actions back.
class key_read_signals {
  public:
    key_read_signals() {
        const struct sigaction action = handling_action();
        const sigset_t set = handled_signals();
        for (int signal_number = 1; signal_number < signal_limit; ++signal_number) {
            if (sigismember(&set, signal_number) != 1 ||
                sigaction(signal_number, nullptr, &previous_[signal_number]) != 0) {
                continue;
            }
            if (previous_[signal_number].sa_handler != SIG_IGN || signal_number == SIGCONT) {
                sigaction(signal_number, &action, nullptr);
                installed_[signal_number] = true;
            }
        }
    }
    ~key_read_signals() {
        for (int signal_number = 1; signal_number < signal_limit; ++signal_number) {
            if (installed_[signal_number]) {
                sigaction(signal_number, &previous_[signal_number], nullptr);
            }
        }
    }
    key_read_signals(const key_read_signals&) = delete;
    key_read_signals& operator=(const key_read_signals&) = delete;

  private:
    static constexpr int signal_limit = NSIG;
    struct sigaction previous_[signal_limit] {};
    bool installed_[signal_limit] = {};
};

// One-key mode on the terminal for its lifetime, with the signals handled meanwhile.
class one_key_mode {
  public:
    one_key_mode() {
        const signals_blocked blocked;
        enter_one_key_mode();
    }
    ~one_key_mode() {
        const signals_blocked blocked;
        leave_one_key_mode();
    }
    one_key_mode(const one_key_mode&) = delete;
    one_key_mode& operator=(const one_key_mode&) = delete;

  private:
    key_read_signals signals_;  // installed before the switch, removed after the switch back
};

// Reads one byte, waiting as long as it takes; signals that interrupt the wait are handled
// and the wait goes on. Returns the byte, -1 at the end of input, or -2 with `error` set.
int read_byte(int& error) {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(input_fd, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got == 0) {
            return -1;
        }
        if (errno != EINTR) {
            error = errno;
            return -2;
        }
    }
}

long milliseconds_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads one more byte if one arrives within key_byte_gap_ms; false when none does.
bool read_next_key_byte(std::string& key) {
    const long deadline = milliseconds_now() + key_byte_gap_ms;
    for (;;) {
        const long left = deadline - milliseconds_now();
        if (left < 0) {
            return false;
        }
        pollfd ready{input_fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0 || (ready.revents & POLLIN) == 0) {
            return false;
        }
        unsigned char byte = 0;
        const ssize_t got = read(input_fd, &byte, 1);
        if (got == 1) {
            key += static_cast<char>(byte);
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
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

}  // namespace

bool input_is_terminal() {
    return isatty(input_fd) != 0;
}

void make_input_blocking() {
    const int flags = fcntl(input_fd, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0) {
        fcntl(input_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
}

void set_console_buffering(std::FILE* stream, int fd) {
    if (isatty(fd) != 0) {
        std::setvbuf(stream, nullptr, _IONBF, 0);
    } else {
        std::setvbuf(stream, nullptr, _IOFBF, BUFSIZ);
    }
}

key_read read_terminal_key() {
    std::string key;
    int error = 0;
    int first = -1;
    {
        const one_key_mode mode;
        first = read_byte(error);
        if (first >= 0) {
            key += static_cast<char>(first);
            while (!key_is_whole(key) && read_next_key_byte(key)) {
            }
        }
    }
    if (first == -2) {
        return key_read{-1, error};
    }
    if (first >= 0) {
        echo_on_terminal(key_echo(key));
    }
    return key_read{first, 0};
}

void echo_on_terminal(std::string_view text) {
    const int fd = open_terminal();
    if (fd < 0) {
        return;
    }
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    close(fd);
}

namespace {

// Writes all of `size` bytes to the descriptor the cookie names, waiting whenever it is
// non-blocking and full. Returns `size`, or what was written before a failure (0 at least):
// the C library then fails the stream, with the failure's reason left in errno.
ssize_t write_whole(void* cookie, const char* data, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, data + done, size - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
            }
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            if (written == 0) {
                errno = EIO;
            }
            break;
        }
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

std::FILE* whole_output(int fd, std::FILE* standard) {
    cookie_io_functions_t functions{};
    functions.write = write_whole;
    std::FILE* stream =
        fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
    return stream != nullptr ? stream : standard;
}

}  // namespace loan::platform
