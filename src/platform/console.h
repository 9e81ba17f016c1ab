// The console as the dialogue needs it, on each host: standard input, output and error as the
// program's own byte streams, output buffering chosen by what standard output is, the session
// at a terminal (the numbers typed with their line editing, and the continue key read as one
// whole key without waiting for Enter), and the key's echo on the terminal rather than on
// standard output.
//
// Where each host defines it: one folder a host, platform/posix (Linux and the other POSIX
// systems), platform/windows and platform/dos (MS-DOS), built one at a time, none including
// another; each has the same files for the same jobs:
//   streams.cpp        descriptor_source, descriptor_sink and make_input_blocking: the standard
//                      descriptors as byte streams.
//   line_input.*       the numbers typed at the console, edited and echoed by the program byte
//                      by byte (POSIX: terminal_line_input over keys/terminal_line_editor; MS-DOS:
//                      console_line_input over keys/dos_line_editor). Windows has none: its
//                      console edits the line, and the numbers are standard input as it gives
//                      them.
//   key_input.*        the one-key read, where it is more than a call (POSIX: a key's later
//                      bytes within a short gap; Windows: the console's one-key mode and its
//                      key events). MS-DOS reads a key with one DOS call, in console_dos.cpp.
//   console_HOST.cpp   the rest: is_terminal, echo_terminal and terminal_session's
//                      read_whole_key.
//   session_state.h    terminal_session::state, what a session holds: the echo terminal as
//                      `echo`, the numbers' source as `numbers` and what is told their column
//                      as `column` on every host, and on POSIX the session mode.
// Each host's own helpers beside them: POSIX job_control.* (the session mode through job
// control and signals), typed_ahead.h (the bytes typed ahead and not yet read) and
// terminal_settings.*; Windows handles.h; MS-DOS dos_calls.* (the int 21h services).
// console.cpp holds what every host shares: input_is_terminal, buffer_unless_terminal, the
// terminal_session's constructor, destructor, numbers(), typing_column() and read_key (the
// key's echo), and run_in_terminal_session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/function_ref.h"
#include "keys/column_hint.h"
#include "keys/key_read.h"
#include "streams/byte_sink.h"
#include "streams/byte_source.h"

namespace loan::platform {

// The buffers of standard input and output (in the frame of main): large enough that a long
// script costs few system calls; on MS-DOS they share one 64 KB segment with all the program's
// data and its stack.
#ifdef LOAN_HOST_DOS
inline constexpr std::size_t source_buffer_size = 1024;
inline constexpr std::size_t sink_buffer_size = 2048;
#else
inline constexpr std::size_t source_buffer_size = 65536;
inline constexpr std::size_t sink_buffer_size = 65536;
#endif

// Whether the file descriptor `fd` (0, 1 or 2) is a terminal (a console on Windows, the
// console device on MS-DOS).
bool is_terminal(int fd);

// Whether standard input is a terminal (then the dialogue runs in a terminal_session; from a
// file or a pipe the key is read with read_scripted_key).
bool input_is_terminal();

// Puts standard input back in blocking mode when it was left non-blocking, so that every read
// waits for its input. Call once at the start.
void make_input_blocking();

// A file descriptor's input (standard input from a file or a pipe), read in blocks. On Windows
// it is read as the C runtime's text mode gives it; on MS-DOS carriage returns are dropped and
// a Ctrl-Z ends the input.
class descriptor_source final : public byte_source {
  public:
    explicit descriptor_source(int fd) : byte_source(storage_, sizeof storage_), fd_(fd) {}

  private:
    read_result read_some(char* into, std::size_t room) override;

    int fd_;
    char storage_[put_back_room + source_buffer_size];
};

// A file descriptor's output (standard output or error), written whole: when the descriptor
// was left non-blocking and is full, each write waits until it can be written, as a read waits
// for its input, instead of failing and losing the output. A write that fails for another
// reason fails the sink with the system's reason. Unbuffered until buffer_unless_terminal.
// On Windows each line end goes out as the C runtime's text mode writes it (CR LF), on MS-DOS
// as CR LF too.
class descriptor_sink final : public byte_sink {
  public:
    explicit descriptor_sink(int fd);

    // Fully buffered unless the descriptor is a terminal, where every write shows at once.
    // Call before the first write.
    void buffer_unless_terminal();

  private:
    int write_out(std::string_view bytes) override;

    int fd_;
    char buffer_[sink_buffer_size];
};

// The terminal that key echoes go to, opened once: on POSIX hosts the terminal of standard
// input when that is one, else the program's controlling terminal; on Windows the console
// (CONOUT$); on MS-DOS the console device (CON). Nothing is written when there is none. Never
// standard output.
class echo_terminal {
  public:
    echo_terminal();
    ~echo_terminal();
    echo_terminal(const echo_terminal&) = delete;
    echo_terminal& operator=(const echo_terminal&) = delete;

    void write(std::string_view text) const;

  private:
    std::intptr_t handle_;
};

// The whole dialogue at a terminal on standard input, for the object's lifetime.
//
// POSIX: the terminal stays in one mode for the session (no line editing, echo or signal keys
// of its own), and the program edits the lines itself, byte by byte as each is taken, following
// the terminal's settings (see terminal_line_editor), so that the screen is the same however fast
// the input comes and no byte beyond the last key is read. While the session lasts, a stop signal
// puts the terminal's settings back before the program stops (a stop that the system discards
// changes nothing), a continue signal reads the settings again and switches back, and every
// other signal that ends the program puts them back first; a signal that was ignored stays
// ignored. At the end the signals are handled no longer and the settings are put back.
//
// Windows: the numbers come from standard input as the console's line editing gives them, and
// the console is switched for each key read only.
//
// MS-DOS: the numbers are read key by key without DOS's echo, and edited and echoed by the
// program (dos_line_editor); Ctrl-C while a number is typed ends the program at once with its
// own status (and so does a Ctrl-C that DOS finds during the session), and is the key 3 for the
// continue key.
class terminal_session {
  public:
    struct state;

    // Made by run_in_terminal_session, on the state it holds.
    explicit terminal_session(state& storage);
    ~terminal_session();
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    // The numbers typed.
    byte_source& numbers() const;

    // What is told the column where the echo of each number typed begins: the numbers' line
    // input on POSIX hosts, where the program edits the line itself; none (nullptr) on Windows
    // and MS-DOS.
    column_hint* typing_column() const;

    // Reads one key: its first byte decides the answer, the bytes that belong to the same key
    // (key_is_whole) and arrive within a few tens of milliseconds of the one before are read
    // and dropped, and a key pressed later stays unread. Ctrl-C and the other signal keys are
    // plain codes. The key is echoed as key_echo renders it. Returns the first byte, the end of
    // input, or a read error (a terminal hung up is one). On Windows and MS-DOS the console
    // gives each key whole: a character, or the first code of a key without one (its scan code
    // is no part of the answer).
    key_read read_key();

  private:
    // Each host's: waits for one key as read_key says and gives its bytes in `key` (at least
    // longest_key of room) and their count in `size`, all but those already shown (on POSIX
    // hosts the terminal's own echo shows a key typed while the program was stopped); returns
    // what read_key returns.
    key_read read_whole_key(char* key, std::size_t& size);

    state& state_;
};

// Runs `body` in a terminal session and returns what it returns (the exit status); the
// session's state lives in this call, nothing is allocated for it.
int run_in_terminal_session(function_ref<int(terminal_session& session)> body);

}  // namespace loan::platform
