#include "keys/scripted_key.h"

#include <cerrno>

namespace loan {
namespace {

key_read end_or_error(std::FILE* in, int error) {
    if (std::ferror(in) != 0) {
        return key_read{-1, error != 0 ? error : EIO};
    }
    return key_read{};
}

// What a script may hold between the stopping character and its answer.
bool is_skipped(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

}  // namespace

key_read read_scripted_key(std::FILE* in) {
    errno = 0;
    const int pending = std::getc(in);
    if (pending == EOF) {
        return end_or_error(in, errno);
    }
    int key = std::getc(in);
    while (is_skipped(key)) {
        key = std::getc(in);
    }
    const int error = errno;
    std::ungetc(pending, in);
    if (key == EOF) {
        return end_or_error(in, error);
    }
    return key_read{key, 0};
}

}  // namespace loan
