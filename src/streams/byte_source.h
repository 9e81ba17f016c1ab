// The bytes the program reads, from whatever the host gives: one byte at a time, a few put
// back, or the bytes at hand at once; the end of the input, and the first read error with its
// reason.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// A buffered source of bytes. A host's source fills the buffer through read_some; a reader
// takes the bytes with get and may put back up to put_back_room of them. Once the input has
// ended or a read has failed, the source stays at its end: only bytes put back are got again.
class byte_source {
  public:
    static constexpr int end = -1;
    static constexpr std::size_t put_back_room = 4;

    byte_source(const byte_source&) = delete;
    byte_source& operator=(const byte_source&) = delete;

    // The next byte (0 to 255), or `end` at the end of the input or after a failed read.
    int get() { return next_ != end_ ? static_cast<unsigned char>(*next_++) : refill(); }

    // Puts `byte` back, to be got before anything else. At most put_back_room bytes may wait
    // put back at once; the bytes got are put back as a rule, the last first, but any byte may
    // stand in for the one got last.
    void put_back(int byte) { *--next_ = static_cast<char>(byte); }

    // The bytes to be got next that are at hand (any put back first), reading first, as get
    // does, when none are: empty only at the end of the input. Then `take` takes `count` of
    // them at once. For a reader that takes a whole token when these bytes hold it, and
    // otherwise gets it byte by byte.
    std::string_view at_hand() {
        if (next_ == end_ && refill() != end) {
            --next_;
        }
        return {next_, static_cast<std::size_t>(end_ - next_)};
    }
    void take(std::size_t count) { next_ += count; }

    // Whether the input has ended or failed (after a get that returned `end`).
    bool ended() const { return ended_; }

    // The errno value of the first read that failed, or 0.
    int error() const { return error_; }

  protected:
    // `storage` holds the bytes read and the room for bytes put back; it must be larger than
    // put_back_room and outlive the source.
    byte_source(char* storage, std::size_t size) : storage_(storage), size_(size) {}
    ~byte_source() = default;

    struct read_result {
        std::size_t count;  // bytes read; 0 with no error at the end of the input
        int error;          // the errno value of a failed read, or 0
    };
    // Reads at least one byte and at most `room` into `into`, waiting as long as it takes.
    virtual read_result read_some(char* into, std::size_t room) = 0;

  private:
    int refill();

    char* const storage_;
    const std::size_t size_;
    char* next_ = storage_ + put_back_room;
    char* end_ = next_;
    bool ended_ = false;
    int error_ = 0;
};

}  // namespace loan
