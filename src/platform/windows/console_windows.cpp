// The console on Windows: which descriptors are consoles, the echo console and the key read of
// a terminal session.
#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/windows/handles.h"
#include "platform/windows/key_input.h"

namespace loan::platform {
namespace {

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool is_terminal(int fd) {
    return is_console(windows::handle_of(fd));
}

echo_terminal::echo_terminal()
    : handle_(reinterpret_cast<std::intptr_t>(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                          nullptr, OPEN_EXISTING, 0, nullptr))) {}

echo_terminal::~echo_terminal() {
    const HANDLE screen = reinterpret_cast<HANDLE>(handle_);
    if (screen != INVALID_HANDLE_VALUE) {
        CloseHandle(screen);
    }
}

void echo_terminal::write(std::string_view text) const {
    const HANDLE screen = reinterpret_cast<HANDLE>(handle_);
    if (screen == INVALID_HANDLE_VALUE) {
        return;
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    DWORD written = 0;
    WriteConsoleW(screen, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

key_read terminal_session::read_whole_key(char* key, std::size_t& size) {
    return windows::read_console_key(key, size);
}

}  // namespace loan::platform
