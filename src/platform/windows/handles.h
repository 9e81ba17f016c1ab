// The Windows handles behind the C runtime's file descriptors.
#pragma once

#include <io.h>
#include <windows.h>

namespace loan::platform::windows {

// Standard input.
inline constexpr int input_fd = 0;

// The handle of the descriptor `fd`; INVALID_HANDLE_VALUE when it is not open.
inline HANDLE handle_of(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace loan::platform::windows
