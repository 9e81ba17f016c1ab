// Text put together in a fixed buffer from pieces, to be written on a sink at once, so that a
// line stands whole among other output on the same terminal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace loan {

// Holds at most `capacity` bytes; a piece beyond them is cut (each use is sized for its longest
// text).
template <std::size_t capacity>
class fixed_text {
  public:
    void add(std::string_view piece) {
        const std::size_t length = std::min(piece.size(), capacity - size_);
        std::copy_n(piece.data(), length, chars_ + size_);
        size_ += length;
    }
    std::string_view view() const { return {chars_, size_}; }

  private:
    char chars_[capacity];
    std::size_t size_ = 0;
};

}  // namespace loan
