// Lines put together in place in a fixed buffer and written on a sink a buffer at a time, so
// that a long text costs few writes even on a sink without a buffer of its own.
#pragma once

#include <cstddef>
#include <string_view>

#include "streams/byte_sink.h"

namespace loan {

class line_batch {
  public:
    // The longest line that may be added.
    static constexpr std::size_t longest_line = 128;

    explicit line_batch(byte_sink& out) : out_(out) {}
    line_batch(const line_batch&) = delete;
    line_batch& operator=(const line_batch&) = delete;
    ~line_batch() { write_out(); }

    // Room for one line of at most longest_line bytes, to be filled and then ended with end.
    char* line() {
        if (size_ > sizeof chars_ - longest_line) {
            write_out();
        }
        return chars_ + size_;
    }
    // Ends the line begun at line(): `end` is one past its last byte.
    void end(const char* end) { size_ = static_cast<std::size_t>(end - chars_); }

    void add(std::string_view text) {
        char* at = line();
        for (const char c : text) {
            *at++ = c;
        }
        end(at);
    }

    void write_out() {
        out_.write({chars_, size_});
        size_ = 0;
    }

  private:
    byte_sink& out_;
#ifdef LOAN_HOST_DOS
    char chars_[1024];
#else
    char chars_[8192];
#endif
    std::size_t size_ = 0;
};

}  // namespace loan
