// The dialogue in process on streams that only POSIX hosts have: a directory, a full device,
// streams in memory and input that arrives one line per read, as from a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue.h"
#include "dialogue_text.h"

namespace {

// What is written on a stream in memory; text() shows what has been flushed so far.
class memory_stream {
  public:
    memory_stream() : stream_(open_memstream(&buffer_, &size_)) {}
    ~memory_stream() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    memory_stream(const memory_stream&) = delete;
    memory_stream& operator=(const memory_stream&) = delete;

    std::FILE* get() const { return stream_; }
    std::string flushed() const { return std::string(buffer_, size_); }

  private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

TEST(dialogue, an_input_that_cannot_be_read_ends_after_the_report_with_status_1) {
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    memory_stream out, errors;
    int keys_read = 0;
    const int status = loan::run_dialogue(directory, out.get(), errors.get(), [&]() {
        ++keys_read;
        return loan::key_read{'y', 0};
    });
    std::fclose(directory);
    std::fflush(errors.get());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(keys_read, 0);  // no key read after the failure, so no second cycle
    EXPECT_EQ(out.flushed(), titles + default_cycle);
    EXPECT_EQ(errors.flushed(), "loan: cannot read input: Is a directory\n");
}

// Input that arrives one line per read, as from a terminal, noting at each read what the
// output has shown so far.
struct typed_lines {
    std::vector<std::string> lines;
    const memory_stream* out;
    std::vector<std::string> shown_at_reads;
};

ssize_t read_typed_line(void* cookie, char* buffer, std::size_t size) {
    auto& typed = *static_cast<typed_lines*>(cookie);
    typed.shown_at_reads.push_back(typed.out->flushed());
    if (typed.lines.empty()) {
        return 0;
    }
    std::string line = typed.lines.front();
    typed.lines.erase(typed.lines.begin());
    const std::size_t length = std::min(size, line.size());
    std::memcpy(buffer, line.data(), length);
    return static_cast<ssize_t>(length);
}

std::FILE* open_typed(typed_lines& typed) {
    return fopencookie(&typed, "r",
                       cookie_io_functions_t{read_typed_line, nullptr, nullptr, nullptr});
}

TEST(dialogue, from_a_terminal_each_prompt_is_out_before_its_read) {
    memory_stream out, errors;
    typed_lines typed{{"10000\n", "8\n", "10\n", "12\n"}, &out, {}};
    std::FILE* in = open_typed(typed);
    std::string shown_at_key;
    const int status = loan::run_dialogue(
        in, out.get(), errors.get(),
        [&]() {
            shown_at_key = out.flushed();
            return loan::key_read{'n', 0};
        },
        loan::input_from::terminal);
    std::fclose(in);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(typed.shown_at_reads.size(), 4U);
    // Each number needs a new line, so each read waits, and its prompt is out before it.
    std::string shown = titles;
    const char* const each_prompt[] = {
        "\nInput amount of bank loan to borrow: ", "Input interest rate in percent: ",
        "Input number of years to settle: ", "Input number of payment (usually 12) each year: "};
    for (std::size_t i = 0; i < 4; ++i) {
        shown += each_prompt[i];
        EXPECT_EQ(typed.shown_at_reads[i], shown) << "read " << i;
    }
    EXPECT_EQ(shown_at_key, titles + default_cycle);
}

TEST(dialogue, from_a_terminal_output_that_fails_ends_before_the_first_wait) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, _IOFBF, BUFSIZ);
    memory_stream errors, unused;
    typed_lines typed{{"10000 8 10 12\n"}, &unused, {}};
    std::FILE* in = open_typed(typed);
    int keys_read = 0;
    const int status = loan::run_dialogue(
        in, full, errors.get(),
        [&]() {
            ++keys_read;
            return loan::key_read{'y', 0};
        },
        loan::input_from::terminal);
    std::fclose(in);
    std::fclose(full);
    std::fflush(errors.get());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(typed.shown_at_reads.size(), 0U);
    EXPECT_EQ(keys_read, 0);
    EXPECT_EQ(errors.flushed(), "loan: cannot write output: No space left on device\n");
}

}  // namespace
