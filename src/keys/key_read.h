// The outcome of reading the continue key: its first byte, the end of the input, or a read
// error with the system's reason.
#pragma once

namespace loan {

struct key_read {
    int code = -1;  // the key's first byte (0 to 255), or -1 when no key was read
    int error = 0;  // with code -1: the errno value of a failed read, or 0 at the end of input
};

}  // namespace loan
