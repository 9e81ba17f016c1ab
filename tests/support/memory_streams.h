// The program's byte streams over memory, for the tests: a source that hands out text in the
// pieces given (as a terminal hands out lines, or as small reads cut a file), then the end or a
// failure; and a sink that keeps what went out, or fails every write.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "streams/byte_sink.h"
#include "streams/byte_source.h"

class memory_source final : public loan::byte_source {
  public:
    static constexpr std::size_t whole = static_cast<std::size_t>(-1);

    // `text`, at most `piece` bytes to a read, then the end of the input, or a read that fails
    // with `error` (an errno value) when that is not 0.
    explicit memory_source(std::string_view text, std::size_t piece = whole, int error = 0)
        : memory_source(std::vector<std::string>{std::string(text)}, error) {
        piece_ = std::max<std::size_t>(piece, 1);
    }
    // Each of `pieces` in a read of its own, then as above.
    explicit memory_source(std::vector<std::string> pieces, int error = 0)
        : byte_source(storage_, sizeof storage_), pieces_(std::move(pieces)), error_(error) {}

    // Called before each read, with the number of reads before it.
    std::function<void(std::size_t)> before_read;

    // Everything not yet got, got now.
    std::string rest() {
        std::string left;
        for (int byte; (byte = get()) != end;) {
            left += static_cast<char>(byte);
        }
        return left;
    }
    std::size_t reads() const { return reads_; }

  private:
    read_result read_some(char* into, std::size_t room) override {
        if (before_read) {
            before_read(reads_);
        }
        ++reads_;
        while (next_ < pieces_.size() && at_ == pieces_[next_].size()) {
            ++next_;
            at_ = 0;
        }
        if (next_ == pieces_.size()) {
            return {0, error_};
        }
        const std::string& piece = pieces_[next_];
        const std::size_t count = std::min({room, piece_, piece.size() - at_});
        std::memcpy(into, piece.data() + at_, count);
        at_ += count;
        return {count, 0};
    }

    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
    std::size_t piece_ = whole;
    std::size_t reads_ = 0;
    int error_;
    char storage_[put_back_room + 4096];
};

class memory_sink final : public loan::byte_sink {
  public:
    // Buffered in `buffer` bytes (0: unbuffered); every write out fails with `error` (an errno
    // value) when that is not 0.
    explicit memory_sink(std::size_t buffer = 0, int error = 0) : buffer_(buffer), error_(error) {
        set_buffer(buffer_.data(), buffer_.size());
    }

    // What has gone out so far (not what is still buffered).
    const std::string& written() const { return written_; }
    std::size_t writes() const { return writes_; }

  private:
    int write_out(std::string_view bytes) override {
        ++writes_;
        if (error_ != 0) {
            return error_;
        }
        written_.append(bytes);
        return 0;
    }

    std::vector<char> buffer_;
    int error_;
    std::string written_;
    std::size_t writes_ = 0;
};
