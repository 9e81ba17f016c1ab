#include "platform/posix/job_control.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/posix/race_points.h"
#include "platform/posix/terminal_settings.h"
#include "platform/posix/typed_ahead.h"

namespace loan::platform::posix {
namespace {

// What the signal handlers share with the session: the user's settings to put back, whether
// the session mode is meant to be on (armed), whether the terminal is switched to it now, and
// how many times the settings were read (so that the line input sees a change). Written by the
// session only while the handled signals are blocked, and by the handlers, which block every
// other signal while they run.
termios saved_settings{};
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t switched = 0;
volatile std::sig_atomic_t settings_reads = 0;
// The bytes waiting in the terminal's input that the program has not read: each switch adds
// the bytes that came since the one before as a run of their kind; each byte read is taken from
// the oldest run.
constinit typed_ahead typed;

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

// The bytes waiting in the terminal's input; `otherwise` when they cannot be counted.
int waiting_bytes(int otherwise) {
    int waiting = 0;
    return ioctl(input_fd, FIONREAD, &waiting) == 0 ? waiting : otherwise;
}

// Switches from the mode the terminal is in to `to` and returns how many of the waiting bytes
// the terminal handled (and echoed) before the switch, even while keys keep coming. A count
// after the switch alone would also count a byte that came between the switch and the count
// (never echoed, yet taken as echoed), and a count before it would miss one that came between
// the count and the switch. So the terminal fixes the place itself: Linux's line discipline,
// switched into canonical input, ends a line after the last byte waiting in the same step, and
// held_line_settings lets no byte that comes later move that end (no line-ending or editing
// key, a newline read as a carriage return); in canonical input the count is of the bytes up
// to that end. From canonical input the switch goes there through the user's settings without
// it (`unedited`): a byte that comes in that moment is echoed by the terminal but not edited,
// and is counted as handled. The canonical count leaves out the last byte when it is a NUL
// (where the terminal keeps an end-of-file mark), so the count taken just before stands as a
// floor: only a NUL typed within the switch itself can be missed, and it is then shown twice.
int switch_and_count_handled(const termios& before, const termios& to, bool echo, bool unedited) {
    if (unedited) {
        const termios mode = unedited_settings(before);
        tcsetattr(input_fd, TCSANOW, &mode);
    }
    const int floor = waiting_bytes(0);
    reach(race_point::within_switch);
    const termios held = held_line_settings(before, echo);
    tcsetattr(input_fd, TCSANOW, &held);
    const int taken = std::max(waiting_bytes(floor), floor);
    tcsetattr(input_fd, TCSANOW, &to);
    return taken;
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
        const int waiting = switch_and_count_handled(saved_settings, raw, false,
                                                     (saved_settings.c_lflag & ICANON) != 0);
        typed.add_run(waiting, true);
        return;
    }
    const termios raw = session_settings(saved_settings);
    tcsetattr(input_fd, TCSANOW, &raw);
}

// Puts the saved settings back; a program in the background leaves the terminal alone. The
// bytes not yet read were not echoed: counted, so that the next switch tells them from those
// that the terminal's own line editing takes meanwhile.
void leave_session_mode() {
    if (switched != 0 && in_foreground()) {
        typed.add_run(switch_and_count_handled(saved_settings, saved_settings, true, false), false);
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
    return std::find(std::begin(stop_signals), std::end(stop_signals), signal_number) !=
           std::end(stop_signals);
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

}  // namespace

session_mode::session_mode() {
    const signals_blocked blocked;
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
    armed = 1;
    enter_session_mode();
}

session_mode::~session_mode() {
    // No handler can switch the terminal once it is given back: they are disarmed and removed
    // with the signals blocked, and one that came meanwhile takes its previous action after.
    const signals_blocked blocked;
    armed = 0;
    leave_session_mode();
    for (int signal_number = 1; signal_number < signal_limit; ++signal_number) {
        if (installed_[signal_number]) {
            sigaction(signal_number, &previous_[signal_number], nullptr);
            installed_[signal_number] = false;
        }
    }
}

bool is_switched() {
    return switched != 0;
}

bool take_typed_ahead_byte() {
    if (typed.runs() == 0) {
        return false;
    }
    const signals_blocked blocked;
    return typed.take_byte();
}

int take_waiting_byte(bool& edited) {
    const signals_blocked blocked;
    if (switched == 0 || waiting_bytes(0) <= 0) {
        return -1;
    }
    unsigned char byte = 0;
    if (read(input_fd, &byte, 1) != 1) {
        return -1;
    }
    reach(race_point::after_read);
    edited = typed.take_byte();
    return byte;
}

bool copy_settings_if_read_since(std::sig_atomic_t& seen, termios& into) {
    for (;;) {
        const std::sig_atomic_t reads = settings_reads;
        if (reads == seen) {
            return false;
        }
        std::atomic_signal_fence(std::memory_order_seq_cst);
        const termios copy = saved_settings;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (reads == settings_reads) {
            into = copy;
            seen = reads;
            return true;
        }
    }
}

}  // namespace loan::platform::posix
