// The terminal's mode during a terminal session on POSIX hosts, kept right through job control
// and signals: switched to the session mode at the start, put back before a stop and switched
// again at the continue, put back before any signal ends the program, and put back at the end.
// What the signal handlers reach lives here, and only here.
#pragma once

#include <termios.h>

#include <csignal>

namespace loan::platform::posix {

// Standard input, the terminal of the session.
constexpr int input_fd = 0;

// For its lifetime, the terminal's mode through job control and signals as the POSIX paragraph
// of terminal_session (platform/console.h) says: the signals are handled (those that were
// ignored stay ignored), and the terminal is in the session mode whenever the program is in the
// foreground. One at a time.
class session_mode {
  public:
    session_mode();
    ~session_mode();
    session_mode(const session_mode&) = delete;
    session_mode& operator=(const session_mode&) = delete;

  private:
    static constexpr int signal_limit = NSIG;
    struct sigaction previous_[signal_limit] {};
    bool installed_[signal_limit] = {};
};

// Whether the terminal is switched to the session mode now; when it is not (the settings could
// not be changed, or the program is in the background), the terminal's own line editing gives
// the bytes.
bool is_switched();

// Takes the byte just read, outside the session mode, from the bytes typed ahead: whether the
// terminal's own line editing took it (and echoed it), while the program was stopped or before
// it started. Call once for each byte read (take_waiting_byte takes its own).
bool take_typed_ahead_byte();

// Reads one byte that is waiting, in the session mode, and tells whether the terminal's own
// line editing took it, with the signals blocked: no switch can come between the read and the
// count, which would then count the byte with those still waiting. Returns the byte, or -1 when
// none was read (the terminal is not switched, nothing waits, or the read failed).
int take_waiting_byte(bool& edited);

// Copies the user's settings into `into` when they have been read again since the read that
// `seen` counts, and updates `seen`; false when they have not. A copy that a handler
// interrupted is taken again.
bool copy_settings_if_read_since(std::sig_atomic_t& seen, termios& into);

}  // namespace loan::platform::posix
