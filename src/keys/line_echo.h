// Where a line editor writes its echo: the screen of the terminal or console the line is typed
// at, or a test's record of it.
#pragma once

#include <string_view>

namespace loan {

// Receives the echo of the bytes taken, piece by piece, as it is to be written on the terminal.
class line_echo {
  public:
    virtual void write(std::string_view text) = 0;

  protected:
    ~line_echo() = default;
};

}  // namespace loan
