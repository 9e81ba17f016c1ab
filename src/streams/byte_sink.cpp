#include "streams/byte_sink.h"

#include <cstring>

namespace loan {

void byte_sink::put_out(std::string_view bytes) {
    if (error_ == 0 && !bytes.empty()) {
        error_ = write_out(bytes);
    }
}

void byte_sink::write(std::string_view bytes) {
    if (error_ != 0) {
        return;
    }
    // What fits is buffered; a full buffer goes out whole, and a write larger than the buffer
    // goes out straight after it.
    while (held_ + bytes.size() > size_) {
        if (held_ == 0) {
            put_out(bytes);
            return;
        }
        const std::size_t part = size_ - held_;
        std::memcpy(storage_ + held_, bytes.data(), part);
        bytes.remove_prefix(part);
        held_ = 0;
        put_out(std::string_view(storage_, size_));
        if (error_ != 0) {
            return;
        }
    }
    if (!bytes.empty()) {
        std::memcpy(storage_ + held_, bytes.data(), bytes.size());
        held_ += bytes.size();
    }
}

void byte_sink::flush() {
    const std::size_t held = held_;
    held_ = 0;
    put_out(std::string_view(storage_, held));
}

}  // namespace loan
