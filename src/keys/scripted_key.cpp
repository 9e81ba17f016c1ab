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

}  // namespace

key_read read_scripted_key(std::FILE* in) {
    errno = 0;
    const int pending = std::getc(in);
    if (pending == EOF) {
        return end_or_error(in, errno);
    }
    const int key = std::getc(in);
    const int error = errno;
    std::ungetc(pending, in);
    if (key == EOF) {
        return end_or_error(in, error);
    }
    return key_read{key, 0};
}

}  // namespace loan
