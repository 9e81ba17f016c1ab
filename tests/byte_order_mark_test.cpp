#include "keys/byte_order_mark.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "temporary_stream.h"

namespace {

// Everything left in `in`.
std::string rest_of(std::FILE* in) {
    std::string rest;
    for (int byte; (byte = std::getc(in)) != EOF;) {
        rest += static_cast<char>(byte);
    }
    return rest;
}

struct start_case {
    std::string input;
    std::string left;  // what the next reads meet
};

TEST(byte_order_mark, is_skipped_at_the_start_and_any_other_start_is_kept) {
    const start_case cases[] = {
        {"\xef\xbb\xbf"
         "10000\n",
         "10000\n"},
        {"\xef\xbb\xbf", ""},
        {"\xef\xbb\xbf\xef\xbb\xbf", "\xef\xbb\xbf"},  // only the first mark
        {"10000\n", "10000\n"},
        {"", ""},
        {"\xef", "\xef"},  // a mark cut short by the end of the input
        {"\xef\xbb", "\xef\xbb"},
        {"\xef"
         "y",
         "\xef"
         "y"},  // a mark cut short by another byte
        {"\xef\xbby", "\xef\xbby"},
        {"\xef\xbc\x91", "\xef\xbc\x91"},    // U+FF11, full-width digit one
        {" \xef\xbb\xbf", " \xef\xbb\xbf"},  // not at the very start
    };
#ifdef _WIN32
    // Windows' C runtime puts back more than one byte only while they are in its buffer.
    constexpr std::size_t smallest_buffer = 3;
#else
    constexpr std::size_t smallest_buffer = 1;
#endif
    for (std::size_t buffer = smallest_buffer; buffer <= 4; ++buffer) {
        for (const start_case& c : cases) {
            std::FILE* stream = stream_holding(c.input);
            ASSERT_NE(stream, nullptr);
            std::setvbuf(stream, nullptr, _IOFBF, buffer);
            loan::skip_byte_order_mark(stream);
            EXPECT_EQ(rest_of(stream), c.left)
                << testing::PrintToString(c.input) << " buffer " << buffer;
            std::fclose(stream);
        }
    }
}

}  // namespace
