// Where the echo of the next line typed begins: the columns that the program's output has
// written, told to the input typed at a terminal before each line, so that its line editing
// knows where the line starts on the screen; and the rule by which a terminal counts columns.
#pragma once

#include <cstddef>
#include <string_view>

namespace loan {

class column_hint {
  public:
    column_hint(const column_hint&) = delete;
    column_hint& operator=(const column_hint&) = delete;

    // Before each read of a number: the columns the output has written since the read before,
    // or, `after_line_end`, since the last line end it wrote (then `column` is the column the
    // output is at). Without a line end the output goes on from where the screen was.
    virtual void typed_at_column(std::size_t column, bool after_line_end) = 0;

  protected:
    column_hint() = default;
    ~column_hint() = default;
};

// The column that `text` written at `column` reaches, as a terminal counts its output's columns:
// a line end or carriage return goes to column 0, a tab to the next tab stop (every 8 columns),
// a backspace one column back unless at the first, any other control character nowhere, and any
// other byte one column unless it continues a UTF-8 character.
constexpr std::size_t column_after(std::size_t column, std::string_view text) {
    constexpr std::size_t tab_width = 8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r') {
            column = 0;
        } else if (byte == '\t') {
            column = column - column % tab_width + tab_width;
        } else if (byte == '\b') {
            column -= column > 0 ? 1 : 0;
        } else if (byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xC0)) {
            ++column;
        }
    }
    return column;
}

}  // namespace loan
