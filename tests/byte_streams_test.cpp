#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace {

// The reads a host's source may give, in turn: bytes, an end, or a failure.
class scripted_reads final : public loan::byte_source {
  public:
    struct read {
        std::string bytes;
        int error = 0;
    };
    explicit scripted_reads(std::vector<read> reads)
        : byte_source(storage_, sizeof storage_), reads_(std::move(reads)) {}
    std::size_t reads_made() const { return next_; }

  private:
    read_result read_some(char* into, std::size_t) override {
        const read r = next_ < reads_.size() ? reads_[next_] : read{};
        ++next_;
        r.bytes.copy(into, r.bytes.size());
        return {r.bytes.size(), r.error};
    }
    std::vector<read> reads_;
    std::size_t next_ = 0;
    char storage_[put_back_room + 16];
};

TEST(byte_source, stays_at_its_end_once_the_input_has_ended) {
    // A terminal gives more after an end-of-file key; the source does not read on.
    scripted_reads in({{"1"}, {""}, {"2"}});
    EXPECT_EQ(in.get(), '1');
    EXPECT_FALSE(in.ended());
    EXPECT_EQ(in.get(), loan::byte_source::end);
    EXPECT_TRUE(in.ended());
    EXPECT_EQ(in.get(), loan::byte_source::end);
    EXPECT_EQ(in.reads_made(), 2U);
    EXPECT_EQ(in.error(), 0);
    // A byte put back at the end is got again, and then the end again.
    in.put_back('1');
    EXPECT_EQ(in.get(), '1');
    EXPECT_EQ(in.get(), loan::byte_source::end);
}

TEST(byte_source, keeps_the_reason_of_a_failed_read_and_reads_no_more) {
    scripted_reads in({{"7"}, {"", EIO}, {"8"}});
    EXPECT_EQ(in.get(), '7');
    EXPECT_EQ(in.error(), 0);
    EXPECT_EQ(in.get(), loan::byte_source::end);
    EXPECT_EQ(in.error(), EIO);
    EXPECT_EQ(in.get(), loan::byte_source::end);
    EXPECT_EQ(in.reads_made(), 2U);
}

TEST(byte_source, puts_back_its_whole_room_right_after_a_read) {
    // Each read gives one byte, so every byte put back goes before the new read's byte.
    memory_source in("abcdef", 1);
    std::string got;
    for (int i = 0; i < 4; ++i) {
        got += static_cast<char>(in.get());
    }
    EXPECT_EQ(got, "abcd");
    for (int i = 3; i >= 0; --i) {
        in.put_back(got[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(in.rest(), "abcdef");
}

TEST(byte_source, a_byte_put_back_may_stand_in_for_the_one_got) {
    memory_source in("xy");
    EXPECT_EQ(in.get(), 'x');
    in.put_back('\n');
    EXPECT_EQ(in.rest(), "\ny");
}

TEST(byte_sink, buffered_goes_out_when_full_and_at_each_flush) {
    memory_sink out(8);
    out.write("abc");
    EXPECT_EQ(out.written(), "");
    out.write("defgh");  // fills the buffer exactly: still held
    EXPECT_EQ(out.written(), "");
    out.write("ij");  // does not fit: the full buffer goes out whole
    EXPECT_EQ(out.written(), "abcdefgh");
    EXPECT_EQ(out.writes(), 1U);
    out.flush();
    EXPECT_EQ(out.written(), "abcdefghij");
    out.flush();  // nothing held: nothing written
    EXPECT_EQ(out.writes(), 2U);
}

TEST(byte_sink, a_write_beyond_the_buffer_goes_out_in_order) {
    memory_sink out(4);
    out.write("ab");
    out.write("cdefghijk");  // tops up the buffer, then the rest is more than a buffer
    EXPECT_EQ(out.written(), "abcdefghijk");
    EXPECT_EQ(out.writes(), 2U);
    out.write("lmnopqrs");  // with the buffer empty, straight on
    EXPECT_EQ(out.written(), "abcdefghijklmnopqrs");
    EXPECT_FALSE(out.failed());
}

TEST(byte_sink, unbuffered_writes_each_piece_at_once) {
    memory_sink out;
    out.write("Input: ");
    EXPECT_EQ(out.written(), "Input: ");
    out.write("");
    out.write("x");
    EXPECT_EQ(out.writes(), 2U);
}

TEST(byte_sink, after_a_failure_writes_nothing_more_and_keeps_the_first_reason) {
    memory_sink out(0, ENOSPC);
    EXPECT_FALSE(out.failed());
    out.write("a");
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), ENOSPC);
    out.write("b");
    out.flush();
    EXPECT_EQ(out.writes(), 1U);

    memory_sink buffered(4, EPIPE);
    buffered.write("abc");
    EXPECT_FALSE(buffered.failed());  // held, not yet written
    buffered.flush();
    EXPECT_EQ(buffered.error(), EPIPE);
}

}  // namespace
