// The bytes the program writes, to whatever the host gives: written through a buffer or
// straight on, flushed, and the first write error with its reason.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

// A sink of bytes. A host's sink writes them out through write_out. With a buffer, the bytes
// go out when the buffer is full and at each flush; without one (size 0), at each write. After
// the first failure nothing more is written: the sink keeps the failure's reason.
class byte_sink {
  public:
    byte_sink(const byte_sink&) = delete;
    byte_sink& operator=(const byte_sink&) = delete;

    void write(std::string_view bytes);
    // Writes out whatever is buffered.
    void flush();

    bool failed() const { return error_ != 0; }
    // The errno value of the first write that failed, or 0.
    int error() const { return error_; }

    // Uses `storage` as the buffer from now on (size 0: none). Call before the first write.
    void set_buffer(char* storage, std::size_t size) {
        storage_ = storage;
        size_ = size;
    }

  protected:
    byte_sink() = default;
    ~byte_sink() = default;

    // Writes all of `bytes` out, waiting as long as it takes; returns 0, or the errno value of
    // the failure.
    virtual int write_out(std::string_view bytes) = 0;

  private:
    void put_out(std::string_view bytes);

    char* storage_ = nullptr;
    std::size_t size_ = 0;
    std::size_t held_ = 0;
    int error_ = 0;
};

}  // namespace loan
