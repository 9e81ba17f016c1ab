#include "keys/byte_order_mark.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_streams.h"

namespace {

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
    // Reads of 1 to 4 bytes cut a mark at every place.
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        for (const start_case& c : cases) {
            memory_source in(c.input, piece);
            loan::skip_byte_order_mark(in);
            EXPECT_EQ(in.rest(), c.left)
                << testing::PrintToString(c.input) << " reads of " << piece;
        }
    }
}

}  // namespace
