// Standard input, output and error as the program's byte streams on Windows, over the C
// runtime's descriptors in text mode.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/console.h"
#include "platform/windows/handles.h"

namespace loan::platform {
namespace {

// Puts a pipe left in non-blocking mode back in waiting mode, so that reads wait for input and
// writes for room.
void make_pipe_wait(HANDLE pipe) {
    DWORD state = 0;
    if (GetNamedPipeHandleStateW(pipe, &state, nullptr, nullptr, nullptr, nullptr, 0) != 0 &&
        (state & PIPE_NOWAIT) != 0) {
        DWORD mode = (state & PIPE_READMODE_MESSAGE) | PIPE_WAIT;
        SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
    }
}

}  // namespace

void make_input_blocking() {
    make_pipe_wait(windows::handle_of(windows::input_fd));
}

byte_source::read_result descriptor_source::read_some(char* into, std::size_t room) {
    // Text mode: CR LF comes as LF, and a Ctrl-Z ends the input.
    const int got = _read(fd_, into, static_cast<unsigned>(room));
    if (got < 0) {
        return {0, errno != 0 ? errno : EIO};
    }
    return {static_cast<std::size_t>(got), 0};
}

descriptor_sink::descriptor_sink(int fd) : fd_(fd) {
    // A pipe in waiting mode takes every write whole.
    make_pipe_wait(windows::handle_of(fd));
}

int descriptor_sink::write_out(std::string_view bytes) {
    // Text mode: each LF goes out as CR LF.
    while (!bytes.empty()) {
        const int written = _write(fd_, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written <= 0) {
            return written < 0 && errno != 0 ? errno : EIO;
        }
        // The count is of the bytes given, without the carriage returns added.
        bytes.remove_prefix(std::min(bytes.size(), static_cast<std::size_t>(written)));
    }
    return 0;
}

}  // namespace loan::platform
