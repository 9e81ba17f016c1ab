// The numbers typed at a terminal on POSIX hosts, in the session mode: each byte edited and
// echoed by the program as the terminal's own line editing would (terminal_line_editor), and each
// line handed on as a byte source when it is finished.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include "keys/column_hint.h"
#include "keys/key_bytes.h"
#include "keys/terminal_line_editor.h"
#include "platform/console.h"
#include "platform/posix/key_input.h"
#include "streams/byte_source.h"

namespace loan::platform::posix {

// Reads byte by byte, so that no byte beyond the line is taken. The interrupt, quit and
// suspend keys send their signals to the program's process group, as at the terminal. The
// end-of-file key on an empty line ends the input; a terminal hung up is a read error.
class terminal_line_input final : public byte_source, public column_hint {
  public:
    // The start and end marks of a bracketed paste are dropped from the line (`paste` learns of
    // each, so that a paste begun at the answer ends where its end mark comes).
    terminal_line_input(const echo_terminal& echo, answer_paste& paste)
        : byte_source(storage_, sizeof storage_), echo_(echo), paste_(paste) {}

    // The line editor is told the column the screen is at, since its last line end: the
    // output's columns count when standard output reaches the screen (this terminal, or a pipe,
    // taken to pass it on to the screen as tee does), the echoes' columns always.
    void typed_at_column(std::size_t column, bool after_line_end) override;

    // The answer key's echo, written on the terminal: the screen's column follows it.
    void key_echoed(std::string_view echo);

  private:
    read_result read_some(char* into, std::size_t room) override;
    // Takes bytes until a line is finished: true then, false at the end of the input or a
    // failed read (`result` says which).
    bool finish_line(read_result& result);
    // The user's settings as they stand, copied again after a handler read them again.
    const line_settings& current_settings();
    // The next byte to edit: those of a key held back first, then the terminal's.
    byte_read next_byte();
    // After the escape byte `first`: reads the rest of its key, and drops it when it is a
    // paste's start or end mark (true); otherwise holds its bytes back for next_byte, to be
    // edited as typed.
    bool drop_paste_mark(const byte_read& first);

    const echo_terminal& echo_;
    answer_paste& paste_;
    char held_[longest_key] = {};  // a key read whole that was no paste mark, still to edit
    std::size_t held_size_ = 0;
    std::size_t held_next_ = 0;
    terminal_line_editor editor_;
    std::string_view ready_;  // a finished line, not yet all handed on
    char typed_ = 0;          // a byte that the terminal's own line editing gave
    line_settings settings_;
    std::sig_atomic_t settings_seen_ = -1;
    std::size_t screen_column_ = 0;  // where the cursor stands, as the program counts it
    char storage_[put_back_room + 4096];
};

}  // namespace loan::platform::posix
