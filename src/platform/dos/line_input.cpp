#include "platform/dos/line_input.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_calls.h"

namespace loan::platform::dos {
namespace {

// The editor's echo, on the console, and its move up a row through the BIOS.
class console_echo final : public dos_line_echo {
  public:
    explicit console_echo(const echo_terminal& echo) : echo_(echo) {}
    void write(std::string_view text) override { echo_.write(text); }
    void up_to_row_end() override {
        const cursor_place at = cursor();
        if (at.row != 0 && at.columns != 0) {
            move_cursor(at.row - 1, at.columns - 1);
        }
    }

  private:
    const echo_terminal& echo_;
};

}  // namespace

dos_line_editor::finished console_line_input::next_line() {
    console_echo echo(echo_);
    const cursor_place at = cursor();
    line_.start_at(at.column, at.columns);
    for (;;) {
        const unsigned char key = console_key_raw();
        if (key == 0) {
            console_key_raw();  // the scan code of a key without a character
            continue;
        }
        switch (line_.take(key, echo)) {
            case dos_line_event::more:
                break;
            case dos_line_event::line:
                return line_.finished_line();
            case dos_line_event::interrupt:
                end_program(interrupted_status);
        }
    }
}

byte_source::read_result console_line_input::read_some(char* into, std::size_t room) {
    while (ready_.empty()) {
        if (input_ended_) {
            return {0, 0};
        }
        const dos_line_editor::finished line = next_line();
        ready_ = line.text;
        input_ended_ = line.ends_input;
    }
    const std::size_t count = std::min(room, ready_.size());
    std::memcpy(into, ready_.data(), count);
    ready_.remove_prefix(count);
    return {count, 0};
}

}  // namespace loan::platform::dos
