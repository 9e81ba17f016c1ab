#include "common/function_ref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int twice(int value) {
    return 2 * value;
}

// Calls `f` with 20 and 1 and gives what it returns.
int call_with(loan::function_ref<int(int, int)> f) {
    return f(20, 1);
}

TEST(function_ref, calls_a_function) {
    const loan::function_ref<int(int)> f = twice;
    EXPECT_EQ(f(21), 42);
}

TEST(function_ref, calls_the_object_itself_not_a_copy) {
    int calls = 0;
    auto count = [&calls](int a, int b) {
        ++calls;
        return a + b + calls;
    };
    EXPECT_EQ(call_with(count), 22);
    EXPECT_EQ(call_with(count), 23);
    EXPECT_EQ(calls, 2);
}

TEST(function_ref, passes_references_through) {
    std::string text = "pow";
    auto append = [](std::string& to, const char* piece) { to += piece; };
    const loan::function_ref<void(std::string&, const char*)> f = append;
    f(text, ": DOMAIN");
    EXPECT_EQ(text, "pow: DOMAIN");
}

TEST(function_ref, a_copy_refers_to_the_same_callable) {
    int last = 0;
    auto keep = [&last](int value) {
        last = value;
        return value;
    };
    const loan::function_ref<int(int)> f = keep;
    const loan::function_ref<int(int)> copy = f;
    copy(7);
    EXPECT_EQ(last, 7);
}

}  // namespace
