#include "keys/scripted_key.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "float_input.h"
#include "support/memory_streams.h"

namespace {

// A source holding `text`, read at most `piece` bytes at a time, so the key can be made to
// fall on every position around the boundary between two reads.
class script {
  public:
    explicit script(const std::string& text, std::size_t piece = memory_source::whole)
        : in_(text, piece) {}

    // A number read as the dialogue makes it; NAN when none is read.
    float number() {
        float value = 0.0F;
        return loan::read_float(in_, value) ? value : std::numeric_limits<float>::quiet_NaN();
    }
    loan::key_read key() { return loan::read_scripted_key(in_); }

  private:
    memory_source in_;
};

TEST(scripted_key, is_the_byte_after_the_line_end_and_the_next_number_follows) {
    script s("12\ny\n5000\n");
    EXPECT_EQ(s.number(), 12.0F);
    const loan::key_read key = s.key();
    EXPECT_EQ(key.code, 'y');
    EXPECT_EQ(key.error, 0);
    EXPECT_EQ(s.number(), 5000.0F);
}

TEST(scripted_key, on_one_line_is_the_word_after_the_blank) {
    script s("10000 8 10 12 y 5000 12 2 4 n");
    for (const float term : {10000.0F, 8.0F, 10.0F, 12.0F}) {
        EXPECT_EQ(s.number(), term);
    }
    EXPECT_EQ(s.key().code, 'y');
    for (const float term : {5000.0F, 12.0F, 2.0F, 4.0F}) {
        EXPECT_EQ(s.number(), term);
    }
    EXPECT_EQ(s.key().code, 'n');
    EXPECT_EQ(s.key().code, -1);  // only the pending blank is left, nothing after it
}

TEST(scripted_key, after_a_failed_read_takes_one_byte_at_a_time) {
    // The reads fail on the first y, which stays; each key is the byte after it.
    script s("yyy");
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_TRUE(std::isnan(s.number()));
        EXPECT_EQ(s.key().code, 'y') << cycle;
    }
    EXPECT_TRUE(std::isnan(s.number()));
    EXPECT_EQ(s.key().code, -1);
}

TEST(scripted_key, the_end_of_the_input_is_no_key_and_no_error) {
    for (const std::string& text : {std::string(""), std::string("12"), std::string("12\n")}) {
        script s(text);
        s.number();
        const loan::key_read key = s.key();
        EXPECT_EQ(key.code, -1) << text;
        EXPECT_EQ(key.error, 0) << text;
    }
}

TEST(scripted_key, keeps_every_byte_across_buffer_boundaries) {
    // Blanks in front move the pending line end and the key over every position of a read,
    // for reads of 1 to 5 bytes.
    for (std::size_t buffer = 1; buffer <= 5; ++buffer) {
        for (std::size_t blanks = 0; blanks <= 6; ++blanks) {
            script s(std::string(blanks, ' ') + "12\ny\n34\nn", buffer);
            EXPECT_EQ(s.number(), 12.0F);
            EXPECT_EQ(s.key().code, 'y') << buffer << " " << blanks;
            EXPECT_EQ(s.number(), 34.0F) << buffer << " " << blanks;
            EXPECT_EQ(s.key().code, 'n') << buffer << " " << blanks;
        }
    }
}

// The shapes of scripts written on other systems or by hand: whatever blanks, tabs, carriage
// returns and line ends stand between the stopping character and the answer are passed over,
// across every buffer boundary, and the next number still follows the answer.
TEST(scripted_key, passes_over_blanks_tabs_and_line_ends_before_the_answer) {
    const std::string shapes[] = {
        "12\r\ny\r\n34\r\n",  // CR LF line ends
        "12 \ny \n34 \n",     // a blank before each line end
        "12\n\ny\n\n34\n",    // empty lines
        "12\t\ty\t34",        // tabs
        "12 \r\n \t\r\n\ny 34",
    };
    for (const std::string& shape : shapes) {
        for (std::size_t buffer = 1; buffer <= 5; ++buffer) {
            script s(shape, buffer);
            EXPECT_EQ(s.number(), 12.0F) << testing::PrintToString(shape) << " " << buffer;
            const loan::key_read key = s.key();
            EXPECT_EQ(key.code, 'y') << testing::PrintToString(shape) << " " << buffer;
            EXPECT_EQ(key.error, 0);
            EXPECT_EQ(s.number(), 34.0F) << testing::PrintToString(shape) << " " << buffer;
        }
    }
}

// Only those four are passed over: any other byte, a vertical tab or a form feed among them,
// is the answer.
TEST(scripted_key, any_other_byte_is_the_answer) {
    for (const char answer : {'\v', '\f', '\0', 'n', '\x1b'}) {
        script s(std::string("12\n \t\r") + answer + "y");
        s.number();
        EXPECT_EQ(s.key().code, answer) << int{answer};
    }
}

TEST(scripted_key, only_blanks_and_line_ends_left_are_the_end_of_the_input) {
    script s("12\r\n \t\n\r\n");
    s.number();
    const loan::key_read key = s.key();
    EXPECT_EQ(key.code, -1);
    EXPECT_EQ(key.error, 0);
}

TEST(scripted_key, a_failed_read_gives_the_reason) {
    for (const std::string& text : {std::string(""), std::string("\n"), std::string("\n \n")}) {
        memory_source unreadable(text, memory_source::whole, EISDIR);
        const loan::key_read key = loan::read_scripted_key(unreadable);
        EXPECT_EQ(key.code, -1) << testing::PrintToString(text);
        EXPECT_EQ(key.error, EISDIR) << testing::PrintToString(text);
    }
}

}  // namespace
