// The dialogue typed at a terminal test's program: its texts as the terminal shows them, and
// the answers typed at its prompts, each step waiting for the program as a user would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_text.h"
#include "support/pty_session.h"

namespace terminal_testing {

// The dialogue's texts as the terminal shows them, each line end as CR LF.
const std::string shown_titles = with_cr_lf(titles);
const std::string first_prompt = with_cr_lf("\n" + amount_prompt);
// The prompts after the first, shown together when no number is echoed between them.
const std::string prompts_after_the_amount = rate_prompt + years_prompt + payments_prompt;

// Types the four terms one prompt at a time, and waits for the key read.
inline void answer_prompts(pty_session& s, int cycle, const char* p, const char* ir, const char* y,
                           const char* m) {
    ASSERT_TRUE(s.wait_for(amount_prompt, cycle));
    s.type(std::string(p) + "\r");
    ASSERT_TRUE(s.wait_for(rate_prompt, cycle));
    s.type(std::string(ir) + "\r");
    ASSERT_TRUE(s.wait_for(years_prompt, cycle));
    s.type(std::string(y) + "\r");
    ASSERT_TRUE(s.wait_for(payments_prompt, cycle));
    s.type(std::string(m) + "\r");
    ASSERT_TRUE(s.wait_for(continue_prompt, cycle));
    ASSERT_TRUE(s.wait_for_key_read());
}

// Types all four terms on one line at the first prompt of the cycle, and waits for the key read.
inline void answer_on_one_line(pty_session& s, int cycle, const std::string& line) {
    ASSERT_TRUE(s.wait_for(amount_prompt, cycle));
    s.type(line + "\r");
    ASSERT_TRUE(s.wait_for(continue_prompt, cycle));
    ASSERT_TRUE(s.wait_for_key_read());
}

// A cycle's report and its question, as the terminal shows them.
inline std::string shown_report(const std::string& payment, const std::string& interest,
                                const std::string& total) {
    return with_cr_lf(report(payment, interest, total)) + continue_prompt;
}

}  // namespace terminal_testing
