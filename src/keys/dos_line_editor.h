// The line input of an MS-DOS console, done by the program itself over the one-key read: each
// key typed is taken and echoed as a DOS user expects, and a line is handed out when Enter
// ends it.
#pragma once

#include <cstddef>
#include <string_view>

#include "keys/line_echo.h"

namespace loan {

// What a key did.
enum class dos_line_event {
    more,       // the line goes on
    line,       // Enter ended the line: take it with finished_line
    interrupt,  // Ctrl-C: the line is dropped and the program is to be interrupted
};

// The echo of a console line: text written at the cursor, where a character in a row's last
// column moves the cursor to the start of the next row, and a backspace never leaves its row;
// and the one move that no character makes, up to the last column of the row above.
class dos_line_echo : public line_echo {
  public:
    virtual void up_to_row_end() = 0;

  protected:
    ~dos_line_echo() = default;
};

// The keys: Backspace (or Ctrl-Backspace, 127) erases the last character from the line and
// the screen, Escape cancels the whole line (wiped from the screen), Enter ends it (echoed as
// CR LF), Ctrl-C interrupts (echoed as ^C and CR LF). Every other key is a character of the
// line: printable ones and every byte from 0x80 up (the console's code page) echoed as they
// are, a tab as one blank, other control characters in caret notation (Ctrl-Z as ^Z). A line
// holds at most longest_line characters, as DOS's own line input does; a further character
// is dropped with the bell. The editor follows the cursor's column from where the line starts
// (start_at), so that an erase goes back over the start of a row to the row above, as far as
// the line wrapped.
class dos_line_editor {
  public:
    static constexpr std::size_t longest_line = 127;
    static constexpr char end_of_file = 0x1A;  // Ctrl-Z

    // The cursor's column where the next line starts, on rows of `width` columns; a width of
    // 0 (unknown, as before the first call) keeps every erase on its row. Only between lines.
    void start_at(std::size_t column, std::size_t width);

    dos_line_event take(unsigned char key, dos_line_echo& echo);

    // The finished line, valid until the next take, and the editor starts a new line. A line
    // that holds a Ctrl-Z ends the input there: it is handed out up to the Ctrl-Z, without a
    // line end, and ends_input is true; any other line is handed out with a line feed.
    struct finished {
        std::string_view text;
        bool ends_input;
    };
    finished finished_line();

  private:
    static std::size_t columns_of(char c);
    void erase_last(dos_line_echo& echo);
    void advance(std::size_t columns);

    char chars_[longest_line + 1];  // and the line feed
    std::size_t length_ = 0;
    std::size_t width_ = 0;
    std::size_t column_ = 0;  // the cursor's, after the line's echo
};

}  // namespace loan
