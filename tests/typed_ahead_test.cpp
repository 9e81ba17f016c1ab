#include "platform/posix/typed_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using loan::platform::posix::typed_ahead;

// One step of a session as the accounting sees it: a switch that counts the bytes waiting in
// all, of a kind (e: taken by the terminal's own line editing, u: not), or a byte read (t).
struct step {
    char what;
    int waiting = 0;
};

struct typed_ahead_case {
    const char* name;
    std::vector<step> steps;
    int runs;           // the runs after the steps
    std::string taken;  // each byte taken in the steps, then each byte left, oldest first
};

void PrintTo(const typed_ahead_case& c, std::ostream* os) {
    *os << c.name;
}

char kind_of(bool edited) {
    return edited ? 'e' : 'u';
}

class typed_ahead_rules : public testing::TestWithParam<typed_ahead_case> {};

TEST_P(typed_ahead_rules, keeps_the_bytes_in_runs_of_their_kind) {
    typed_ahead typed;
    std::string taken;
    for (const step& s : GetParam().steps) {
        if (s.what == 't') {
            taken += kind_of(typed.take_byte());
        } else {
            typed.add_run(s.waiting, s.what == 'e');
        }
    }
    EXPECT_EQ(typed.runs(), GetParam().runs);
    for (int left = typed.bytes(); left > 0; --left) {
        taken += kind_of(typed.take_byte());
    }
    EXPECT_EQ(taken, GetParam().taken);
    EXPECT_EQ(typed.runs(), 0);
    EXPECT_EQ(typed.bytes(), 0);
    EXPECT_FALSE(typed.take_byte());  // beyond the runs: a byte of the session mode
}

// Each count is of all the bytes waiting, those in the runs among them: a switch adds only
// what lies beyond them, and a count below them is a flush, after which all that waits is new.
INSTANTIATE_TEST_SUITE_P(
    cases, typed_ahead_rules,
    testing::Values(
        typed_ahead_case{"nothing_typed", {{'e', 0}, {'u', 0}}, 0, ""},
        typed_ahead_case{"one_run", {{'e', 3}}, 1, "eee"},
        typed_ahead_case{"runs_of_a_kind_merge", {{'e', 2}, {'e', 5}}, 1, "eeeee"},
        typed_ahead_case{"kinds_keep_their_order", {{'u', 2}, {'e', 3}, {'u', 4}}, 3, "uueu"},
        typed_ahead_case{"a_count_with_nothing_new_adds_no_run", {{'e', 2}, {'u', 2}}, 1, "ee"},
        typed_ahead_case{"bytes_read_are_no_longer_waiting",
                         {{'e', 2}, {'t'}, {'u', 3}, {'t'}, {'t'}},
                         1,
                         "eeuu"},
        typed_ahead_case{
            "a_byte_read_past_the_runs_is_of_the_session_mode", {{'u', 1}, {'t'}, {'t'}}, 0, "uu"},
        typed_ahead_case{"a_flush_drops_every_run", {{'e', 3}, {'u', 4}, {'e', 2}}, 1, "ee"},
        typed_ahead_case{"a_flush_of_everything_leaves_none", {{'e', 3}, {'u', 0}}, 0, ""},
        typed_ahead_case{"a_merged_run_ends_only_when_all_its_bytes_are_read",
                         {{'e', 1}, {'e', 2}, {'t'}, {'u', 2}},
                         2,
                         "eeu"}),
    [](const testing::TestParamInfo<typed_ahead_case>& info) { return info.param.name; });

// Runs of alternating kinds, `count` of them, a byte each, counted with `typed` holding
// `waiting` bytes before: the kind of each byte added, in order.
std::string add_alternating(typed_ahead& typed, int count, int waiting, bool first_edited) {
    std::string kinds;
    for (int i = 0; i < count; ++i) {
        const bool edited = (i % 2 == 0) == first_edited;
        typed.add_run(waiting + i + 1, edited);
        kinds += kind_of(edited);
    }
    return kinds;
}

std::string take_all(typed_ahead& typed) {
    std::string kinds;
    for (int left = typed.bytes(); left > 0; --left) {
        kinds += kind_of(typed.take_byte());
    }
    return kinds;
}

TEST(typed_ahead, beyond_the_limit_of_runs_adds_to_the_last) {
    typed_ahead typed;
    std::string expected = add_alternating(typed, typed_ahead::run_limit, 0, true);
    ASSERT_EQ(typed.runs(), typed_ahead::run_limit);
    const char last = expected.back();
    // A run of the other kind finds no room: its two bytes go into the last run.
    typed.add_run(typed_ahead::run_limit + 2, last == 'u');
    EXPECT_EQ(typed.runs(), typed_ahead::run_limit);
    EXPECT_EQ(typed.bytes(), typed_ahead::run_limit + 2);
    expected += std::string(2, last);
    EXPECT_EQ(take_all(typed), expected);
}

TEST(typed_ahead, the_runs_go_round_their_room) {
    // The first ten runs read, ten more added after the last: the oldest is then past the
    // start of the room, and the newest wrap round to it.
    typed_ahead typed;
    const std::string first = add_alternating(typed, typed_ahead::run_limit, 0, true);
    for (int i = 0; i < 10; ++i) {
        typed.take_byte();
    }
    const int waiting = typed.bytes();
    const std::string more = add_alternating(typed, 10, waiting, first.back() == 'u');
    EXPECT_EQ(typed.runs(), typed_ahead::run_limit);
    EXPECT_EQ(take_all(typed), first.substr(10) + more);
}

}  // namespace
