#include "platform/windows/key_input.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "keys/key_bytes.h"
#include "platform/windows/handles.h"

namespace loan::platform::windows {
namespace {

constexpr int ctrl_c_code = 3;

// What the console control handler reaches while the key read has switched the console: the
// input handle with its saved mode, and the event that turns a Ctrl-C event into the key 3.
// Set before the handler is installed and left alone until it is removed.
HANDLE switched_input = INVALID_HANDLE_VALUE;
DWORD saved_input_mode = 0;
HANDLE ctrl_c_seen = nullptr;

// During the key read: Ctrl-C is the key 3, not the end of the program; every other event
// (Ctrl-Break, the console closing, logoff, shutdown) puts the console mode back first and
// then lets the next handler, in the end the system's, end the program.
BOOL WINAPI on_console_control(DWORD event) {
    if (event == CTRL_C_EVENT) {
        SetEvent(ctrl_c_seen);
        return TRUE;
    }
    SetConsoleMode(switched_input, saved_input_mode);
    return FALSE;
}

// Puts the console input into one-key mode for its lifetime: no line editing, no echo by the
// console, Ctrl-C read as a key. Puts the saved mode back on destruction, and meanwhile holds
// the control handler that does the same when the program is ended from outside.
class one_key_mode {
  public:
    explicit one_key_mode(HANDLE input) {
        if (GetConsoleMode(input, &saved_input_mode) == 0) {
            return;
        }
        if (ctrl_c_seen == nullptr) {
            ctrl_c_seen = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        }
        ResetEvent(ctrl_c_seen);
        switched_input = input;
        SetConsoleCtrlHandler(on_console_control, TRUE);
        SetConsoleMode(
            input, saved_input_mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT |
                                                          ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
        active_ = true;
    }
    ~one_key_mode() {
        if (active_) {
            SetConsoleMode(switched_input, saved_input_mode);
            SetConsoleCtrlHandler(on_console_control, FALSE);
        }
    }
    one_key_mode(const one_key_mode&) = delete;
    one_key_mode& operator=(const one_key_mode&) = delete;

  private:
    bool active_ = false;
};

bool is_modifier_or_lock(WORD virtual_key) {
    switch (virtual_key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_LMENU:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

// The first code of a key without a character: 224 for the keys of the separate cursor block
// and for F11 and F12, 0 for the other function keys and the keypad, as the console's own
// one-key read gives them. The second code (the key's scan code) is not part of the answer.
char first_code_of(const KEY_EVENT_RECORD& key) {
    const bool enhanced = (key.dwControlKeyState & ENHANCED_KEY) != 0;
    const bool cursor_block =
        enhanced || key.wVirtualKeyCode == VK_F11 || key.wVirtualKeyCode == VK_F12;
    return static_cast<char>(cursor_block ? 224 : 0);
}

std::string utf8_of(const std::wstring& text) {
    char bytes[8] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           bytes, sizeof bytes, nullptr, nullptr);
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string("?");
}

// Waits for one key on the console input, in one-key mode, and gives its bytes: a character
// in UTF-8, or the first code of a key without one. Key releases and the modifier keys alone
// are passed over; a character made of two UTF-16 units is taken whole. Nothing on a read
// error.
std::optional<std::string> read_key_in_one_key_mode(HANDLE input) {
    std::wstring character;  // so far: the first half of a surrogate pair
    const HANDLE waits[] = {input, ctrl_c_seen};
    for (;;) {
        const DWORD ready = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (ready == WAIT_OBJECT_0 + 1) {
            return std::string(1, static_cast<char>(ctrl_c_code));
        }
        if (ready != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        INPUT_RECORD record{};
        DWORD got = 0;
        if (ReadConsoleInputW(input, &record, 1, &got) == 0) {
            return std::nullopt;
        }
        if (got != 1 || record.EventType != KEY_EVENT) {
            continue;
        }
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        // Some consoles (Wine's on a terminal) give Escape without its character.
        const wchar_t unit = key.uChar.UnicodeChar == 0 && key.wVirtualKeyCode == VK_ESCAPE
                                 ? L'\x1b'
                                 : key.uChar.UnicodeChar;
        // A character composed on the keypad with Alt arrives with the release of Alt.
        const bool composed = key.bKeyDown == 0 && key.wVirtualKeyCode == VK_MENU && unit != 0;
        if (key.bKeyDown == 0 && !composed) {
            continue;
        }
        if (unit == 0) {
            if (is_modifier_or_lock(key.wVirtualKeyCode)) {
                continue;
            }
            return std::string(1, first_code_of(key));
        }
        character += unit;
        if (!IS_HIGH_SURROGATE(unit)) {
            return utf8_of(character);
        }
    }
}

}  // namespace

key_read read_console_key(char* key, std::size_t& size) {
    const HANDLE input = handle_of(input_fd);
    std::optional<std::string> read;
    {
        const one_key_mode mode(input);
        read = read_key_in_one_key_mode(input);
    }
    if (!read) {
        return key_read{-1, EIO};
    }
    size = std::min(read->size(), longest_key);
    std::copy_n(read->data(), size, key);
    return key_read{static_cast<unsigned char>((*read)[0]), 0};
}

}  // namespace loan::platform::windows
