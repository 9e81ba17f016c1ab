#include "platform/posix/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <string_view>

#include "keys/key_bytes.h"
#include "platform/posix/job_control.h"
#include "platform/posix/race_points.h"

namespace loan::platform::posix {
namespace {

// A byte as a reader in the user's own settings gets it: with istrip, its eighth bit cleared.
unsigned char as_typed(unsigned char byte) {
    std::sig_atomic_t seen = -1;
    termios user{};
    const bool strip = copy_settings_if_read_since(seen, user) && (user.c_iflag & ISTRIP) != 0;
    return strip ? static_cast<unsigned char>(byte & 0x7F) : byte;
}

// How long the next byte of the same key may take after the one before.
constexpr long key_byte_gap_ms = 50;

long milliseconds_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads one more byte if one arrives within key_byte_gap_ms: 1 when one did, 0 when none did,
// -1 with `error` set when the terminal hung up or could not be read. `shown` counts the first
// bytes of the key that the terminal's own line editing took and echoed (take_typed_ahead_byte).
int read_next_key_byte(char* key, std::size_t& size, std::size_t& shown, int& error) {
    const long deadline = milliseconds_now() + key_byte_gap_ms;
    for (;;) {
        const long left = deadline - milliseconds_now();
        if (left < 0) {
            return 0;
        }
        pollfd ready{input_fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled < 0) {
            error = errno;
            return -1;
        }
        if (polled == 0) {
            return 0;
        }
        if ((ready.revents & POLLIN) == 0) {
            error = EIO;  // hung up, or in error, with nothing to read
            return -1;
        }
        const byte_read got = read_terminal_byte();
        if (got.what != byte_read::kind::byte) {
            error = got.what == byte_read::kind::end ? EIO : got.error;
            return -1;
        }
        if (got.edited && shown == size) {
            ++shown;
        }
        key[size++] = static_cast<char>(got.byte);
        return 1;
    }
}

}  // namespace

byte_read read_terminal_byte() {
    // In the session mode the wait is apart from the read: a stop and continue may come while
    // waiting, and the byte is then read and counted with the signals blocked.
    while (is_switched()) {
        pollfd ready{input_fd, POLLIN, 0};
        const int polled = poll(&ready, 1, -1);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0 || (ready.revents & POLLIN) == 0) {
            break;  // hung up or in error: the read below says which
        }
        reach(race_point::after_poll);
        bool edited = false;
        const int byte = take_waiting_byte(edited);
        if (byte >= 0) {
            return {byte_read::kind::byte, as_typed(static_cast<unsigned char>(byte)), 0, edited};
        }
        break;  // switched away, or the read failed: read as the terminal now gives it
    }
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(input_fd, &byte, 1);
        if (got == 1) {
            return {byte_read::kind::byte, as_typed(byte), 0, take_typed_ahead_byte()};
        }
        if (got == 0) {
            if (!is_switched()) {
                return {byte_read::kind::end};
            }
            return {byte_read::kind::error, 0, EIO};
        }
        if (errno != EINTR) {
            return {byte_read::kind::error, 0, errno};
        }
    }
}

namespace {

// Reads one whole key, as read_terminal_key does, paste marks included.
key_read read_whole_key(char* key, std::size_t& size, std::size_t& shown) {
    const byte_read first = read_terminal_byte();
    if (first.what == byte_read::kind::error) {
        return key_read{-1, first.error};
    }
    if (first.what == byte_read::kind::end) {
        return key_read{};
    }
    key[0] = static_cast<char>(first.byte);
    size = 1;
    shown = first.edited ? 1 : 0;
    int error = 0;
    if (!read_rest_of_key(key, size, shown, error)) {
        return key_read{-1, error};
    }
    return key_read{first.byte, 0};
}

}  // namespace

bool read_rest_of_key(char* key, std::size_t& size, std::size_t& shown, int& error) {
    while (!key_is_whole(std::string_view(key, size))) {
        const int more = read_next_key_byte(key, size, shown, error);
        if (more < 0) {
            return false;
        }
        if (more == 0) {
            break;
        }
    }
    return true;
}

answer_paste::~answer_paste() {
    // The end mark's last six bytes, as they come: the rest of the paste is dropped with them.
    constexpr std::string_view end_mark = "\x1b[201~";
    char last[end_mark.size()] = {};
    std::size_t count = 0;
    while (open_ && is_switched()) {
        char byte = 0;
        std::size_t size = 0;
        std::size_t shown = 0;
        int error = 0;
        if (read_next_key_byte(&byte, size, shown, error) <= 0) {
            break;
        }
        std::memmove(last, last + 1, sizeof last - 1);
        last[sizeof last - 1] = byte;
        ++count;
        open_ = count < sizeof last || std::string_view(last, sizeof last) != end_mark;
    }
}

void answer_paste::take_mark(std::string_view mark) {
    open_ = !is_paste_end_mark(mark);
}

key_read read_terminal_key(char* key, std::size_t& size, std::size_t& shown, answer_paste& paste) {
    for (;;) {
        const key_read read = read_whole_key(key, size, shown);
        // A paste mark is no key pressed: the key is the next one, the first of a paste.
        if (read.code < 0 || !is_paste_mark(std::string_view(key, size))) {
            return read;
        }
        paste.take_mark(std::string_view(key, size));
    }
}

}  // namespace loan::platform::posix
