// The console on MS-DOS: what the standard handles are, standard input and output as DOS text
// streams (carriage returns dropped and Ctrl-Z the end on input, each line end written as CR
// LF), standard error, the echo console and the one-key read.
#include <cerrno>

#include "keys/console_line.h"
#include "keys/key_echo.h"
#include "platform/console.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/session_state.h"

namespace loan::platform {
namespace {

constexpr int closed = -1;

// Writes the bytes with each line feed as CR LF, through a small buffer.
int write_text(int handle, std::string_view bytes) {
    char converted[256];
    std::size_t held = 0;
    const auto write_held = [&]() {
        const dos::transfer written = dos::write_handle(handle, converted, held);
        held = 0;
        return written.error;
    };
    for (const char c : bytes) {
        if (held + 2 > sizeof converted) {
            if (const int error = write_held(); error != 0) {
                return error;
            }
        }
        if (c == '\n') {
            converted[held++] = '\r';
        }
        converted[held++] = c;
    }
    return held != 0 ? write_held() : 0;
}

}  // namespace

bool is_terminal(int fd) {
    const int information = dos::device_information(fd);
    const int console_bit = fd == 0 ? dos::is_console_input : dos::is_console_output;
    return information >= 0 && (information & dos::is_device) != 0 &&
           (information & console_bit) != 0;
}

void make_input_blocking() {
    // Every DOS read waits for its input.
}

byte_source::read_result descriptor_source::read_some(char* into, std::size_t room) {
    // A block of carriage returns alone gives nothing to hand on: read again.
    while (fd_ != closed) {
        const dos::transfer got = dos::read_handle(fd_, into, room);
        if (got.error != 0 || got.count == 0) {
            return {0, got.error};
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < got.count; ++i) {
            if (into[i] == console_line::end_of_file) {
                // Nothing after the Ctrl-Z is input: the next read is at the end.
                fd_ = closed;
                break;
            }
            if (into[i] != '\r') {
                into[kept++] = into[i];
            }
        }
        if (kept != 0) {
            return {kept, 0};
        }
    }
    return {0, 0};
}

descriptor_sink::descriptor_sink(int fd) : fd_(fd) {}

int descriptor_sink::write_out(std::string_view bytes) {
    return write_text(fd_, bytes);
}

echo_terminal::echo_terminal() : handle_(dos::open_console_output()) {}

echo_terminal::~echo_terminal() {
    if (handle_ >= 0) {
        dos::close_handle(static_cast<int>(handle_));
    }
}

void echo_terminal::write(std::string_view text) const {
    if (handle_ >= 0) {
        dos::write_handle(static_cast<int>(handle_), text.data(), text.size());
    }
}

terminal_session::terminal_session(state& storage) : state_(storage) {
    dos::end_program_on_break();
}

terminal_session::~terminal_session() = default;

byte_source& terminal_session::numbers() const {
    return state_.numbers;
}

key_read terminal_session::read_key() {
    // Ctrl-C is the key 3 here; a key without a character answers with its first code, 0, and
    // its scan code is read and dropped.
    const unsigned char key = dos::console_key_raw();
    if (key == 0) {
        dos::console_key_raw();
    }
    const char byte = static_cast<char>(key);
    state_.echo.write(key_echo(std::string_view(&byte, 1)).view());
    return key_read{key, 0};
}

}  // namespace loan::platform
