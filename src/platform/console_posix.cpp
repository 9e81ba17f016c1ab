#include "console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>

namespace loan::platform {
namespace {

constexpr int input_fd = 0;

// What the signal handler needs to put the terminal back: the settings saved before the key
// read switched it. Written only while no handler is installed.
termios saved_settings{};
volatile std::sig_atomic_t settings_saved = 0;

// The signals that end the program by default and can come from outside while the terminal
// is switched; Ctrl-C and Ctrl-\ cannot, since the switch turns the signal keys off.
constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int ending_signal_count = sizeof ending_signals / sizeof ending_signals[0];

// Restores the terminal, then ends the program by the same signal, so that whoever started
// it sees the usual status. Uses async-signal-safe calls only.
extern "C" void restore_terminal_and_reraise(int signal_number) {
    if (settings_saved != 0) {
        tcsetattr(input_fd, TCSANOW, &saved_settings);
    }
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal_number);
}

// Installs restore_terminal_and_reraise for the ending signals, except those that were ignored,
// and puts the previous actions back on destruction.
class terminal_restoring_signals {
  public:
    terminal_restoring_signals() {
        struct sigaction action {};
        action.sa_handler = restore_terminal_and_reraise;
        sigemptyset(&action.sa_mask);
        for (const int signal_number : ending_signals) {
            sigaddset(&action.sa_mask, signal_number);
        }
        for (int i = 0; i < ending_signal_count; ++i) {
            sigaction(ending_signals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) {
                sigaction(ending_signals[i], &action, nullptr);
            }
        }
    }
    ~terminal_restoring_signals() {
        for (int i = 0; i < ending_signal_count; ++i) {
            sigaction(ending_signals[i], &previous_[i], nullptr);
        }
    }
    terminal_restoring_signals(const terminal_restoring_signals&) = delete;
    terminal_restoring_signals& operator=(const terminal_restoring_signals&) = delete;

  private:
    struct sigaction previous_[ending_signal_count] {};
};

// Puts the terminal on standard input into one-key mode for its lifetime and restores the
// saved settings after, also when one of the ending signals arrives meanwhile; does nothing
// when standard input is not a terminal. TCSANOW on both sides keeps any keys typed ahead.
class one_key_mode {
  public:
    one_key_mode() {
        if (tcgetattr(input_fd, &saved_settings) != 0) {
            return;
        }
        settings_saved = 1;
        signals_.emplace();
        termios raw = saved_settings;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(input_fd, TCSANOW, &raw);
    }
    ~one_key_mode() {
        if (settings_saved != 0) {
            tcsetattr(input_fd, TCSANOW, &saved_settings);
            signals_.reset();
            settings_saved = 0;
        }
    }
    one_key_mode(const one_key_mode&) = delete;
    one_key_mode& operator=(const one_key_mode&) = delete;

  private:
    std::optional<terminal_restoring_signals> signals_;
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
        const one_key_mode mode;
        key = read_byte(input_fd);
    }
    if (key >= 0) {
        echo_on_terminal(static_cast<unsigned char>(key));
    }
    return key;
}

}  // namespace loan::platform
