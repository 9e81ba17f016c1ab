#include "platform/posix/line_input.h"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/posix/job_control.h"
#include "platform/posix/key_input.h"
#include "platform/posix/terminal_settings.h"

namespace loan::platform::posix {
namespace {

// The echo of one byte of line input, gathered and written on the terminal in one piece by
// flush; `column` follows it.
class gathered_echo final : public line_echo {
  public:
    gathered_echo(const echo_terminal& terminal, std::size_t& column)
        : terminal_(terminal), column_(column) {}

    void write(std::string_view text) override {
        column_ = column_after(column_, text);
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
    std::size_t& column_;
    char buffer_[256];
    std::size_t size_ = 0;
};

// The mark that the terminal's own line editing leaves for an end-of-file key: once the
// terminal is switched, it comes as this byte.
constexpr int terminal_end_of_file_mark = 0;

// The line input of a byte that the terminal's own line editing has taken: it is only added
// to the line, which it may end. The end-of-file mark hands the line over as it is, without a
// line end, and ends the input on an empty line, as the terminal would have. A NUL typed
// literally looks the same once switched, and is taken as the mark too.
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
    settings.end_of_file = terminal_end_of_file_mark;
    return settings;
}

// Whether standard output reaches the screen of the terminal of standard input: it is that
// terminal, or a pipe or socket (as through tee), whose reader is taken to show it there.
bool output_reaches_the_screen() {
    struct stat output {};
    struct stat input {};
    if (fstat(STDOUT_FILENO, &output) != 0 || fstat(input_fd, &input) != 0) {
        return false;
    }
    return (S_ISCHR(output.st_mode) && output.st_rdev == input.st_rdev) ||
           S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode);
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

const line_settings& terminal_line_input::current_settings() {
    termios copy{};
    if (copy_settings_if_read_since(settings_seen_, copy)) {
        settings_ = line_settings_of(copy);
    }
    return settings_;
}

byte_read terminal_line_input::next_byte() {
    if (held_next_ < held_size_) {
        return {byte_read::kind::byte, static_cast<unsigned char>(held_[held_next_++])};
    }
    return read_terminal_byte();
}

bool terminal_line_input::drop_paste_mark(const byte_read& first) {
    held_[0] = static_cast<char>(first.byte);
    std::size_t size = 1;
    std::size_t shown = 0;
    int error = 0;
    read_rest_of_key(held_, size, shown, error);  // a hang-up meanwhile shows at the next read
    if (is_paste_mark(std::string_view(held_, size))) {
        paste_.take_mark(std::string_view(held_, size));
        return true;
    }
    held_size_ = size;
    held_next_ = 1;
    return false;
}

bool terminal_line_input::finish_line(read_result& result) {
    for (;;) {
        const bool fresh = held_next_ >= held_size_;
        const byte_read got = next_byte();
        if (got.what != byte_read::kind::byte) {
            result = {0, got.error};
            return false;
        }
        if (fresh && !got.edited && got.byte == 0x1B && is_switched() && drop_paste_mark(got)) {
            continue;
        }
        if (!is_switched()) {
            // Not switched (the settings could not be changed): the terminal's own line
            // editing has done the work.
            typed_ = static_cast<char>(got.byte);
            ready_ = std::string_view(&typed_, 1);
            return true;
        }
        gathered_echo step_echo(echo_, screen_column_);
        const line_settings& settings = current_settings();
        const line_event event =
            editor_.take(got.byte, got.edited ? already_edited(settings) : settings, step_echo);
        const bool signal_key = event == line_event::interrupt || event == line_event::quit ||
                                event == line_event::suspend;
        if (signal_key && settings.flow_control) {
            // A signal key starts output stopped by the stop key again, as at the terminal,
            // so that neither its echo nor its signal waits for the start key. Linux starts
            // only output that tcflow itself stopped: stopped that way first, it starts.
            tcflow(input_fd, TCOOFF);
            tcflow(input_fd, TCOON);
        }
        step_echo.flush();
        switch (event) {
            case line_event::interrupt:
            case line_event::quit:
            case line_event::suspend:
                // Everything typed before the key was taken already and is dropped (unless
                // no_flush is set); what was typed after it stays, as at the terminal.
                kill(0, signal_of(event));
                break;
            case line_event::end_of_input:
                result = {0, 0};
                return false;
            case line_event::line:
                ready_ = editor_.finished_line();  // valid until the editor takes the next byte
                return true;
            case line_event::more:
                break;
        }
    }
}

void terminal_line_input::typed_at_column(std::size_t column, bool after_line_end) {
    if (output_reaches_the_screen()) {
        screen_column_ = after_line_end ? column : screen_column_ + column;
    }
    editor_.start_at_column(screen_column_);
}

void terminal_line_input::key_echoed(std::string_view echo) {
    screen_column_ = column_after(screen_column_, echo);
}

byte_source::read_result terminal_line_input::read_some(char* into, std::size_t room) {
    if (ready_.empty()) {
        read_result ended{0, 0};
        if (!finish_line(ended)) {
            return ended;
        }
    }
    const std::size_t count = std::min(room, ready_.size());
    std::memcpy(into, ready_.data(), count);
    ready_.remove_prefix(count);
    return {count, 0};
}

}  // namespace loan::platform::posix
