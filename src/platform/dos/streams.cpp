// Standard input, output and error as the program's byte streams on MS-DOS, over DOS handles as
// text streams: carriage returns dropped and Ctrl-Z the end on input, each line end written as
// CR LF.
#include "keys/dos_line_editor.h"
#include "platform/console.h"
#include "platform/dos/dos_calls.h"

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
            if (into[i] == dos_line_editor::end_of_file) {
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

}  // namespace loan::platform
