// The console on MS-DOS: which handles are the console, the echo console and the key read of
// a terminal session.
#include "platform/console.h"
#include "platform/dos/dos_calls.h"

namespace loan::platform {

bool is_terminal(int fd) {
    const int information = dos::device_information(fd);
    const int console_bit = fd == 0 ? dos::is_console_input : dos::is_console_output;
    return information >= 0 && (information & dos::is_device) != 0 &&
           (information & console_bit) != 0;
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

key_read terminal_session::read_whole_key(char* key, std::size_t& size) {
    // Ctrl-C is the key 3 here; a key without a character answers with its first code, 0, and
    // its scan code is read and dropped.
    const unsigned char code = dos::console_key_raw();
    if (code == 0) {
        dos::console_key_raw();
    }
    key[0] = static_cast<char>(code);
    size = 1;
    return key_read{code, 0};
}

}  // namespace loan::platform
