// A byte source over text held in memory, such as a command-line argument: its bytes, then the
// end of the input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "streams/byte_source.h"

namespace loan {

class text_source final : public byte_source {
  public:
    // `text` must outlive the source.
    explicit text_source(std::string_view text)
        : byte_source(storage_, sizeof storage_), text_(text) {}

  private:
    read_result read_some(char* into, std::size_t room) override {
        const std::size_t count = std::min(room, text_.size());
        std::copy_n(text_.data(), count, into);
        text_.remove_prefix(count);
        return {count, 0};
    }

    std::string_view text_;
    char storage_[put_back_room + 64];
};

}  // namespace loan
