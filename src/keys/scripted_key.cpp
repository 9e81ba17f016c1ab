#include "keys/scripted_key.h"

namespace loan {
namespace {

key_read end_or_error(const byte_source& in) {
    return key_read{-1, in.error()};
}

// What a script may hold between the stopping character and its answer.
bool is_skipped(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

}  // namespace

key_read read_scripted_key(byte_source& in) {
    const int pending = in.get();
    if (pending == byte_source::end) {
        return end_or_error(in);
    }
    int key = in.get();
    while (is_skipped(key)) {
        key = in.get();
    }
    // The stopping character stands in for the last byte got, which is used up.
    in.put_back(pending);
    if (key == byte_source::end) {
        return end_or_error(in);
    }
    return key_read{key, 0};
}

}  // namespace loan
