// Where the echo of the next line typed begins: the screen column that the program's output has
// reached, told to the input typed at a terminal before each line, so that its line editing
// knows where the line starts on the screen.
#pragma once

#include <cstddef>

namespace loan {

class column_hint {
  public:
    column_hint(const column_hint&) = delete;
    column_hint& operator=(const column_hint&) = delete;

    // Before the next line is typed: the column the output is at, where its echo begins.
    virtual void typed_at_column(std::size_t column) = 0;

  protected:
    column_hint() = default;
    ~column_hint() = default;
};

}  // namespace loan
