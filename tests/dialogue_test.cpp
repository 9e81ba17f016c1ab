#include "dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/dialogue_text.h"
#include "support/memory_streams.h"

namespace {

struct transcript {
    std::string out;
    std::string errors;
    int status;
    std::size_t keys_read;
};

// Runs the dialogue in process on streams in memory, the output buffered as in a file. Keys
// are answered from `keys` in turn; once they run out the key source reports the end of input.
transcript run(const std::string& input, const std::vector<int>& keys) {
    memory_source in(input);
    memory_sink out(8192);
    memory_sink errors;
    std::size_t next = 0;
    transcript result{};
    result.status = loan::run_dialogue(in, out, errors, [&]() {
        return loan::key_read{next < keys.size() ? keys[next++] : -1, 0};
    });
    result.keys_read = next;
    result.out = out.written();
    result.errors = errors.written();
    return result;
}

TEST(dialogue, two_cycles_byte_for_byte) {
    const transcript t = run("10000\n8\n10\n12\n100000 5 30 12\n", {'y', 'n'});
    EXPECT_EQ(t.out, titles + default_cycle + cycle("536.826", "93257.250", "193257.250"));
    EXPECT_EQ(t.errors, "");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.keys_read, 2U);
}

TEST(dialogue, only_y_and_Y_go_on) {
    for (const int key : std::vector<int>{'n', 'N', '\r', 27, 3, 0, 255, -1}) {
        const transcript t = run("", {key, 'y'});
        EXPECT_EQ(t.out, titles + default_cycle) << "key " << key;
        EXPECT_EQ(t.status, 0);
    }
    EXPECT_EQ(run("", {'Y', 'y', 'n'}).out, titles + default_cycle + default_cycle + default_cycle);
}

TEST(dialogue, end_of_input_from_the_start_reports_the_start_values) {
    const transcript t = run("", {});
    EXPECT_EQ(t.out, titles + default_cycle);
    EXPECT_EQ(t.status, 0);
}

TEST(dialogue, letters_stop_every_read_and_repeat_the_report) {
    // Every read fails on the a and nothing takes it away, so each cycle repeats the report.
    const transcript t = run("abc\n", {'y', 'y', 'n'});
    EXPECT_EQ(t.out, titles + default_cycle + default_cycle + default_cycle);
}

TEST(dialogue, a_number_then_letters_stores_the_number_only) {
    // p = 12 with 8, 10, 12: the row-one payment 121.327553 scaled by 12 / 10000 is
    // 0.14559306; times 120 payments 17.4711676; less 12, 5.4711676.
    EXPECT_EQ(run("12abc\n", {}).out, titles + cycle("0.146", "5.471", "17.471"));
}

TEST(dialogue, a_lone_sign_is_used_up_and_the_next_number_read) {
    // Cycle one stores 1200 with no payments; in cycle two the minus sign fails p (still 1200)
    // and 24, 1, 12 fill the other three: the terms 1200, 24, 1, 12 of the worked loans.
    const transcript t = run("1200 0 0 0\n- 24 1 12\n", {'y', 'n'});
    EXPECT_EQ(t.out, titles + prompts + no_payment_line + continue_prompt +
                         cycle("113.472", "161.658", "1361.658"));
}

TEST(dialogue, no_payments_fit_a_text_screen) {
    // 10 years of no payments: the line in place of the report is at most 79 columns, so that
    // it never fills an 80-column row and wraps.
    const transcript t = run("10000 8 10 0\n", {});
    ASSERT_EQ(t.out, titles + prompts + no_payment_line + continue_prompt);
    const std::size_t start = (titles + prompts).size();
    const std::size_t end = t.out.find('\n', start);
    EXPECT_LE(end - start, 79U);
}

TEST(dialogue, values_carry_over_between_cycles) {
    // Cycle two reads only a new amount; the rate, years and payments stay from cycle one.
    const transcript t = run("5000 12 2 4\n-5000", {'y', 'n'});
    EXPECT_EQ(t.out, titles + cycle("712.282", "698.255", "5698.255") +
                         cycle("-712.282", "-698.255", "-5698.255"));
}

TEST(dialogue, zero_rate_repays_in_equal_parts) {
    const transcript t = run("10000 0 10 12\n", {});
    EXPECT_EQ(t.out, titles + cycle("83.333", "0.000", "10000.000"));
    EXPECT_EQ(t.errors, "");
}

TEST(dialogue, power_reports_go_to_the_error_stream) {
    const transcript t = run("10000 12 8000 12\n", {});
    EXPECT_EQ(t.out, titles + cycle("100.000", "9589991.000", "9599991.000"));
    EXPECT_EQ(t.errors, "pow: OVERFLOW error\npow: OVERFLOW error\n");
}

TEST(dialogue, a_key_read_that_fails_ends_with_status_1) {
    memory_source in("");
    memory_sink out(8192);
    memory_sink errors;
    const int status = loan::run_dialogue(
        in, out, errors,
        []() {
            return loan::key_read{-1, EIO};
        },
        loan::input_from::terminal);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.written(), titles + default_cycle);
    EXPECT_EQ(errors.written(), read_failure(std::strerror(EIO)));
}

TEST(dialogue, an_input_that_cannot_be_read_ends_after_the_report_with_status_1) {
    memory_source unreadable("", memory_source::whole, EISDIR);
    memory_sink out(8192);
    memory_sink errors;
    int keys_read = 0;
    const int status = loan::run_dialogue(unreadable, out, errors, [&]() {
        ++keys_read;
        return loan::key_read{'y', 0};
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(keys_read, 0);  // no key read after the failure, so no second cycle
    EXPECT_EQ(out.written(), titles + default_cycle);
    EXPECT_EQ(errors.written(), read_failure(std::strerror(EISDIR)));
}

TEST(dialogue, from_a_terminal_each_prompt_is_out_before_its_read) {
    // Input that arrives one line per read, as from a terminal, noting at each read what the
    // output has shown so far.
    memory_source typed({"10000\n", "8\n", "10\n", "12\n"});
    memory_sink out(8192);
    memory_sink errors;
    std::vector<std::string> shown_at_reads;
    typed.before_read = [&](std::size_t) { shown_at_reads.push_back(out.written()); };
    std::string shown_at_key;
    const int status = loan::run_dialogue(
        typed, out, errors,
        [&]() {
            shown_at_key = out.written();
            return loan::key_read{'n', 0};
        },
        loan::input_from::terminal);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(shown_at_reads.size(), 4U);
    // Each number needs a new line, so each read waits, and its prompt is out before it.
    std::string shown = titles;
    const std::string each_prompt[] = {"\n" + amount_prompt, rate_prompt, years_prompt,
                                       payments_prompt};
    for (std::size_t i = 0; i < 4; ++i) {
        shown += each_prompt[i];
        EXPECT_EQ(shown_at_reads[i], shown) << "read " << i;
    }
    EXPECT_EQ(shown_at_key, titles + default_cycle);
}

TEST(dialogue, from_a_terminal_output_that_fails_ends_before_the_first_wait) {
    memory_sink full(8192, ENOSPC);
    memory_sink errors;
    memory_source typed(std::vector<std::string>{"10000 8 10 12\n"});
    int keys_read = 0;
    const int status = loan::run_dialogue(
        typed, full, errors,
        [&]() {
            ++keys_read;
            return loan::key_read{'y', 0};
        },
        loan::input_from::terminal);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(typed.reads(), 0U);
    EXPECT_EQ(keys_read, 0);
    EXPECT_EQ(errors.written(), write_failure(std::strerror(ENOSPC)));
}

// The columns a terminal session's line input is told, in order, each with whether a line end
// was written since the read before.
class recorded_columns final : public loan::column_hint {
  public:
    void typed_at_column(std::size_t column, bool after_line_end) override {
        columns.push_back(column);
        after_line_ends.push_back(after_line_end);
    }
    std::vector<std::size_t> columns;
    std::vector<bool> after_line_ends;
};

TEST(dialogue, tells_the_typing_the_column_of_each_prompt_end) {
    // The first prompt of a cycle follows a line end (the titles', the empty line's), and is
    // told its column; every other prompt follows a number read, and is told the columns it
    // adds to those of the screen, which the typing follows (the user's Enter, or no line end
    // when the number was typed on the line before).
    memory_source typed({"10000\n", "8\n", "10\n", "12\n", "1 2 3 4\n"});
    memory_sink out(8192);
    memory_sink errors;
    recorded_columns typing;
    int keys_read = 0;
    const int status = loan::run_dialogue(
        typed, out, errors,
        [&]() {
            return loan::key_read{++keys_read == 1 ? 'y' : 'n', 0};
        },
        loan::input_from::terminal, {}, &typing);
    EXPECT_EQ(status, 0);
    const std::vector<std::size_t> each_cycle = {amount_prompt.size(), rate_prompt.size(),
                                                 years_prompt.size(), payments_prompt.size()};
    std::vector<std::size_t> expected = each_cycle;
    expected.insert(expected.end(), each_cycle.begin(), each_cycle.end());
    EXPECT_EQ(typing.columns, expected);
    EXPECT_EQ(each_cycle, (std::vector<std::size_t>{37, 32, 33, 48}));  // counted by hand
    const std::vector<bool> each_cycle_after_line_end = {true, false, false, false};
    std::vector<bool> expected_line_ends = each_cycle_after_line_end;
    expected_line_ends.insert(expected_line_ends.end(), each_cycle_after_line_end.begin(),
                              each_cycle_after_line_end.end());
    EXPECT_EQ(typing.after_line_ends, expected_line_ends);
}

}  // namespace
