#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "keys/key_bytes.h"
#include "keys/key_echo.h"
#include "keys/line_editor.h"
#include "platform/console.h"

namespace loan::platform {
namespace {

constexpr int input_fd = 0;

// How long the next byte of the same key may take after the one before.
constexpr long key_byte_gap_ms = 50;

// What the signal handlers share with the session: the user's settings to put back, whether
// the session mode is meant to be on (armed), whether the terminal is switched to it now, and
// how many times the settings were read (so that the line input sees a change). Written by the
// session only while the handled signals are blocked, and by the handlers, which block every
// other signal while they run.
termios saved_settings{};
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t switched = 0;
volatile std::sig_atomic_t settings_reads = 0;
// The bytes waiting in the terminal's input when it was last switched: first those that came in
// the session mode before a stop (still to be edited and echoed), then those that the
// terminal's own line editing took while the program was stopped or before it started (edited
// and echoed already).
volatile std::sig_atomic_t raw_ahead = 0;
volatile std::sig_atomic_t edited_ahead = 0;
volatile std::sig_atomic_t raw_at_leave = 0;

// The signals that the session handles. Stopping and continuing:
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
// Async-signal-safe, as everything the handlers call.
bool in_foreground() {
    const pid_t foreground = tcgetpgrp(input_fd);
    return foreground == -1 || foreground == getpgrp();
}

// Whether a stop signal would be discarded by the system: the program's process group is the
// one of its session's leader (the program was started as a session of its own, by a terminal
// emulator, a multiplexer or a remote login), so no shell of the same session can continue it.
bool stop_is_discarded() {
    return getpgrp() == getsid(0);
}

// The session mode: bytes one at a time as they come, with no echo, no line editing, no signal
// keys, no translation of line ends, no flow control, and all eight bits of each byte.
termios session_settings(const termios& settings) {
    termios raw = settings;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK | PARMRK);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Reads the settings again (unless the terminal is still switched) and switches to the session
// mode, while the mode is meant to be on and the program is in the foreground; in the
// background the next read stops it, and the continue signal comes back here. TCSANOW keeps
// the keys typed ahead.
void enter_session_mode() {
    if (armed == 0 || !in_foreground()) {
        return;
    }
    if (switched == 0) {
        termios now{};
        if (tcgetattr(input_fd, &now) != 0) {
            return;
        }
        saved_settings = now;
        settings_reads = settings_reads + 1;
        switched = 1;
        const termios raw = session_settings(saved_settings);
        tcsetattr(input_fd, TCSANOW, &raw);
        int waiting = 0;
        if (ioctl(input_fd, FIONREAD, &waiting) != 0) {
            waiting = raw_at_leave;
        }
        const int left_raw = raw_at_leave;
        raw_ahead = std::min(left_raw, waiting);
        edited_ahead = waiting - raw_ahead;
        raw_at_leave = 0;
        return;
    }
    const termios raw = session_settings(saved_settings);
    tcsetattr(input_fd, TCSANOW, &raw);
}

// Puts the saved settings back; a program in the background leaves the terminal alone.
void leave_session_mode() {
    if (switched != 0 && in_foreground()) {
        int waiting = 0;
        raw_at_leave = ioctl(input_fd, FIONREAD, &waiting) == 0 ? waiting : 0;
        tcsetattr(input_fd, TCSANOW, &saved_settings);
    }
    switched = 0;
}

extern "C" void on_session_signal(int signal_number);

struct sigaction handling_action() {
    struct sigaction action {};
    action.sa_handler = on_session_signal;
    sigfillset(&action.sa_mask);
    // Reads and writes go on after a handled signal; a wait for the rest of a key is taken up
    // again with the time that is left.
    action.sa_flags = SA_RESTART;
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

bool is_stop_signal(int signal_number) {
    for (const int stop : stop_signals) {
        if (signal_number == stop) {
            return true;
        }
    }
    return false;
}

// Whether a continue signal waits, blocked while the handler runs: after a stop that stopped
// the program, one does.
bool continue_is_pending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

extern "C" void on_session_signal(int signal_number) {
    const int saved_errno = errno;
    if (signal_number == SIGCONT) {
        enter_session_mode();
    } else if (is_stop_signal(signal_number)) {
        if (!stop_is_discarded()) {
            leave_session_mode();
            take_default_action(signal_number);
            // Continued, the pending continue signal switches back as soon as this returns;
            // a stop that did not happen after all switches back at once.
            if (!continue_is_pending()) {
                enter_session_mode();
            }
        }
    } else {
        leave_session_mode();
        take_default_action(signal_number);
    }
    errno = saved_errno;
}

// Every signal the session handles, as a set.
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

// Whether the byte just read was taken by the terminal's own line editing, which echoed it.
bool edited_by_terminal() {
    if (raw_ahead == 0 && edited_ahead == 0) {
        return false;
    }
    const signals_blocked blocked;
    if (raw_ahead > 0) {
        raw_ahead = raw_ahead - 1;
        return false;
    }
    if (edited_ahead > 0) {
        edited_ahead = edited_ahead - 1;
        return true;
    }
    return false;
}

// The line input of a byte that the terminal's own line editing has taken: it is only added
// to the line, which it may end.
line_settings already_edited(line_settings settings) {
    settings.echo = false;
    settings.echo_newline = false;
    settings.signals = false;
    settings.extended = false;
    settings.strip = false;
    settings.ignore_cr = false;
    settings.cr_to_nl = false;
    settings.nl_to_cr = false;
    settings.flow_control = false;
    settings.erase = no_character;
    settings.kill = no_character;
    settings.end_of_file = no_character;
    return settings;
}

// Handles the signals, except those that were ignored, until remove puts the previous actions
// back.
class session_signals {
  public:
    void install() {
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
    void remove() {
        for (int signal_number = 1; signal_number < signal_limit; ++signal_number) {
            if (installed_[signal_number]) {
                sigaction(signal_number, &previous_[signal_number], nullptr);
                installed_[signal_number] = false;
            }
        }
    }

  private:
    static constexpr int signal_limit = NSIG;
    struct sigaction previous_[signal_limit] {};
    bool installed_[signal_limit] = {};
};

// Reads one byte, waiting as long as it takes. Returns the byte, -1 at the end of input, or -2
// with `error` set. In the session mode no read ends the input (the end-of-file key is a byte
// there): the end that a read reports then is the terminal hanging up, an input error.
int read_byte(int& error) {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(input_fd, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got == 0) {
            if (switched == 0) {
                return -1;
            }
            error = EIO;
            return -2;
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

// Reads one more byte if one arrives within key_byte_gap_ms: 1 when one did, 0 when none did,
// -1 with `error` set when the terminal hung up or could not be read.
int read_next_key_byte(char* key, std::size_t& size, int& error) {
    const long deadline = milliseconds_now() + key_byte_gap_ms;
    for (;;) {
        const long left = deadline - milliseconds_now();
        if (left < 0) {
            return 0;
        }
        pollfd ready{input_fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled < 0) {
            error = errno;
            return -1;
        }
        if (polled == 0) {
            return 0;
        }
        if ((ready.revents & POLLIN) == 0) {
            error = EIO;  // hung up, or in error, with nothing to read
            return -1;
        }
        const int byte = read_byte(error);
        if (byte < 0) {
            if (byte == -1) {
                error = EIO;
            }
            return -1;
        }
        edited_by_terminal();
        key[size++] = static_cast<char>(byte);
        return 1;
    }
}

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
    if (isatty(input_fd) != 0) {
        char name[256];
        if (ttyname_r(input_fd, name, sizeof name) == 0) {
            const int fd = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd >= 0) {
                return above_standard(fd);
            }
        }
    }
    return above_standard(open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

// The user's settings as the line input follows them. Copied again when a handler has read
// them again; a copy that a handler interrupted is taken again.
line_settings line_settings_of(const termios& t) {
    const auto on = [](tcflag_t flags, tcflag_t flag) { return (flags & flag) != 0; };
    const auto special = [&t](int index) {
        const cc_t c = t.c_cc[index];
        return c == _POSIX_VDISABLE ? no_character : static_cast<int>(c);
    };
    line_settings s;
    s.canonical = on(t.c_lflag, ICANON);
    s.echo = on(t.c_lflag, ECHO);
    s.echo_erase = on(t.c_lflag, ECHOE);
    s.echo_kill = on(t.c_lflag, ECHOK);
#ifdef ECHOKE
    s.echo_kill_erase = on(t.c_lflag, ECHOKE);
#else
    s.echo_kill_erase = false;
#endif
#ifdef ECHOCTL
    s.echo_control = on(t.c_lflag, ECHOCTL);
#else
    s.echo_control = false;
#endif
    s.echo_newline = on(t.c_lflag, ECHONL);
    s.signals = on(t.c_lflag, ISIG);
    s.no_flush = on(t.c_lflag, NOFLSH);
    s.extended = on(t.c_lflag, IEXTEN);
    s.strip = on(t.c_iflag, ISTRIP);
    s.ignore_cr = on(t.c_iflag, IGNCR);
    s.cr_to_nl = on(t.c_iflag, ICRNL);
    s.nl_to_cr = on(t.c_iflag, INLCR);
    s.flow_control = on(t.c_iflag, IXON);
    s.erase = special(VERASE);
    s.kill = special(VKILL);
#ifdef VWERASE
    s.word_erase = special(VWERASE);
#else
    s.word_erase = no_character;
#endif
    s.end_of_file = special(VEOF);
#ifdef VLNEXT
    s.literal_next = special(VLNEXT);
#else
    s.literal_next = no_character;
#endif
#ifdef VREPRINT
    s.reprint = special(VREPRINT);
#else
    s.reprint = no_character;
#endif
    s.interrupt = special(VINTR);
    s.quit = special(VQUIT);
    s.suspend = special(VSUSP);
    s.end_of_line = special(VEOL);
#ifdef VEOL2
    s.end_of_line2 = special(VEOL2);
#else
    s.end_of_line2 = no_character;
#endif
    s.start = special(VSTART);
    s.stop = special(VSTOP);
    return s;
}

int signal_of(line_event event) {
    switch (event) {
        case line_event::interrupt:
            return SIGINT;
        case line_event::quit:
            return SIGQUIT;
        default:
            return SIGTSTP;
    }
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

echo_terminal::echo_terminal() : handle_(open_echo_terminal()) {}

echo_terminal::~echo_terminal() {
    if (handle_ >= 0) {
        close(static_cast<int>(handle_));
    }
}

void echo_terminal::write(std::string_view text) const {
    if (handle_ < 0) {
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

namespace {

// The echo of one byte of line input, gathered and written on the terminal in one piece by
// flush.
class gathered_echo final : public line_echo {
  public:
    explicit gathered_echo(const echo_terminal& terminal) : terminal_(terminal) {}

    void write(std::string_view text) override {
        if (text.size() > sizeof buffer_ - size_) {
            flush();
        }
        if (text.size() > sizeof buffer_) {
            terminal_.write(text);
            return;
        }
        std::memcpy(buffer_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void flush() {
        terminal_.write(std::string_view(buffer_, size_));
        size_ = 0;
    }

  private:
    const echo_terminal& terminal_;
    char buffer_[256];
    std::size_t size_ = 0;
};

}  // namespace

struct terminal_session::state {
    echo_terminal echo;
    line_editor editor;
    std::string_view ready;  // a finished line, not yet all handed to the stream
    char typed = 0;          // the byte of the line that the terminal's own editing gave
    line_settings settings;
    std::sig_atomic_t settings_seen = -1;
    session_signals signals;
    std::FILE* numbers = nullptr;

    // The user's settings as they stand, copied again after a handler read them again.
    const line_settings& current_settings() {
        for (;;) {
            const std::sig_atomic_t reads = settings_reads;
            if (reads == settings_seen) {
                return settings;
            }
            std::atomic_signal_fence(std::memory_order_seq_cst);
            const termios copy = saved_settings;
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (reads == settings_reads) {
                settings = line_settings_of(copy);
                settings_seen = reads;
            }
        }
    }

    // Takes bytes until a line is finished, the input ends or a read fails (-1, errno set).
    // Returns how many bytes of the line went into `buffer`.
    ssize_t read_line(char* buffer, std::size_t size) {
        while (ready.empty()) {
            int error = 0;
            const int byte = read_byte(error);
            if (byte == -2) {
                errno = error;
                return -1;
            }
            if (byte == -1) {
                return 0;
            }
            if (switched == 0) {
                // Not switched (the settings could not be changed): the terminal's own line
                // editing has done the work.
                typed = static_cast<char>(byte);
                ready = std::string_view(&typed, 1);
                break;
            }
            gathered_echo step_echo(echo);
            const line_event event = editor.take(
                static_cast<unsigned char>(byte),
                edited_by_terminal() ? already_edited(current_settings()) : current_settings(),
                step_echo);
            step_echo.flush();
            if (event == line_event::interrupt || event == line_event::quit ||
                event == line_event::suspend) {
                // Everything typed before the key was taken already and is dropped (unless
                // no_flush is set); what was typed after it stays, as at the terminal.
                kill(0, signal_of(event));
                continue;
            }
            if (event == line_event::end_of_input) {
                return 0;
            }
            if (event == line_event::line) {
                ready = editor.finished_line();  // valid until the editor takes the next byte
            }
        }
        const std::size_t count = std::min(size, ready.size());
        std::memcpy(buffer, ready.data(), count);
        ready.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }
};

namespace {

extern "C" ssize_t read_numbers(void* cookie, char* buffer, std::size_t size) {
    return static_cast<terminal_session::state*>(cookie)->read_line(buffer, size);
}

}  // namespace

terminal_session::terminal_session(state& storage) : state_(storage) {
    {
        const signals_blocked blocked;
        state_.signals.install();
        armed = 1;
        enter_session_mode();
    }
    cookie_io_functions_t functions{};
    functions.read = read_numbers;
    state_.numbers = fopencookie(&state_, "r", functions);
    if (state_.numbers == nullptr) {
        // Without the stream (out of memory) the terminal's own line editing does the work.
        const signals_blocked blocked;
        armed = 0;
        leave_session_mode();
        state_.numbers = stdin;
    }
}

terminal_session::~terminal_session() {
    if (state_.numbers != stdin) {
        std::fclose(state_.numbers);
    }
    // No handler can switch the terminal once it is given back: they are disarmed and removed
    // with the signals blocked, and one that came meanwhile takes its previous action after.
    const signals_blocked blocked;
    armed = 0;
    leave_session_mode();
    state_.signals.remove();
}

std::FILE* terminal_session::numbers() const {
    return state_.numbers;
}

key_read terminal_session::read_key() {
    int error = 0;
    const int first = read_byte(error);
    if (first == -2) {
        return key_read{-1, error};
    }
    if (first == -1) {
        return key_read{};
    }
    edited_by_terminal();  // echoed all the same: a key always is
    char key[longest_key] = {static_cast<char>(first)};
    std::size_t size = 1;
    while (!key_is_whole(std::string_view(key, size))) {
        const int more = read_next_key_byte(key, size, error);
        if (more < 0) {
            return key_read{-1, error};
        }
        if (more == 0) {
            break;
        }
    }
    state_.echo.write(key_echo(std::string_view(key, size)).view());
    return key_read{first, 0};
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

int run_in_terminal_session(int (*body)(terminal_session& session, void* context), void* context) {
    terminal_session::state state;
    terminal_session session(state);
    return body(session, context);
}

}  // namespace loan::platform
