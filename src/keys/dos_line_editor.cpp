#include "keys/dos_line_editor.h"

#include "keys/caret_notation.h"

namespace loan {
namespace {

constexpr unsigned char backspace = 0x08;
constexpr unsigned char tab = 0x09;
constexpr unsigned char enter = 0x0D;
constexpr unsigned char escape = 0x1B;
constexpr unsigned char ctrl_backspace = 0x7F;
constexpr unsigned char ctrl_c = 0x03;

}  // namespace

std::size_t dos_line_editor::columns_of(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return is_control_character(byte) && byte != tab ? 2 : 1;
}

void dos_line_editor::start_at(std::size_t column, std::size_t width) {
    width_ = width;
    column_ = width == 0 ? 0 : column % width;
}

void dos_line_editor::advance(std::size_t columns) {
    if (width_ != 0) {
        column_ = (column_ + columns) % width_;
    }
}

void dos_line_editor::erase_last(dos_line_echo& echo) {
    for (std::size_t i = columns_of(chars_[--length_]); i != 0; --i) {
        if (width_ != 0 && column_ == 0) {
            // The column erased is the last of the row above; the blank written there moves
            // the cursor back to the start of this row.
            echo.up_to_row_end();
            echo.write(" ");
            echo.up_to_row_end();
            column_ = width_ - 1;
        } else {
            echo.write("\b \b");
            column_ = width_ == 0 ? 0 : column_ - 1;
        }
    }
}

dos_line_event dos_line_editor::take(unsigned char key, dos_line_echo& echo) {
    switch (key) {
        case backspace:
        case ctrl_backspace:
            if (length_ != 0) {
                erase_last(echo);
            }
            return dos_line_event::more;
        case escape:
            while (length_ != 0) {
                erase_last(echo);
            }
            return dos_line_event::more;
        case enter:
            echo.write("\r\n");
            column_ = 0;
            return dos_line_event::line;
        case ctrl_c:
            echo.write("^C\r\n");
            column_ = 0;
            length_ = 0;
            return dos_line_event::interrupt;
        default:
            break;
    }
    if (length_ == longest_line) {
        echo.write("\a");
        return dos_line_event::more;
    }
    const char c = static_cast<char>(key);
    chars_[length_++] = c;
    advance(columns_of(c));
    if (key == tab) {
        echo.write(" ");
    } else if (is_control_character(key)) {
        echo.write(caret_notation(key).view());
    } else {
        echo.write(std::string_view(&c, 1));
    }
    return dos_line_event::more;
}

dos_line_editor::finished dos_line_editor::finished_line() {
    std::size_t size = 0;
    while (size != length_ && chars_[size] != end_of_file) {
        ++size;
    }
    const bool ends_input = size != length_;
    if (!ends_input) {
        chars_[size++] = '\n';
    }
    length_ = 0;
    return {std::string_view(chars_, size), ends_input};
}

}  // namespace loan
