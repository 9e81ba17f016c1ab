#include "keys/line_editor.h"

#include "keys/caret_notation.h"
#include "keys/key_echo.h"
#include "keys/utf8.h"

namespace loan {
namespace {

constexpr std::size_t tab_width = 8;

bool is_control(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Writes the echo of a character that the terminal shows as a control character would be: in
// caret notation with echo_control, as it is otherwise.
void write_control(unsigned char byte, const line_settings& settings, line_echo& echo) {
    if (settings.echo_control) {
        echo.write(caret_notation(byte).view());
    } else {
        const char c = static_cast<char>(byte);
        echo.write(std::string_view(&c, 1));
    }
}

// The columns a text takes: one for each byte that does not continue a UTF-8 character.
std::size_t columns_of(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte >= 0xC0) {
            ++columns;
        }
    }
    return columns;
}

bool is_blank(std::string_view bytes) {
    return bytes == " " || bytes == "\t";
}

// A character's echo, as the line shows it from `column` on: a control character as
// write_control shows it, a tab to the next tab stop, any byte from 0x80 up (a whole UTF-8
// character or a byte that is not part of one) in the safe form of the key echo.
struct shown_character {
    echo_text text;
    std::size_t columns = 0;
};

shown_character shown(std::string_view bytes, std::size_t column, const line_settings& settings) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    shown_character form;
    if (bytes == "\t" || (!is_control(first) && first < 0x80)) {
        form.text = key_echo(bytes);  // as it is
        form.columns = bytes == "\t" ? tab_width - column % tab_width : 1;
    } else if (is_control(first)) {
        if (settings.echo_control) {
            form.text = key_echo(caret_notation(first).view());
            form.columns = 2;
        } else {
            form.text.chars[0] = bytes[0];
            form.text.size = 1;
        }
    } else {
        form.text = key_echo(bytes);
        form.columns = columns_of(form.text.view());
    }
    return form;
}

}  // namespace

std::size_t line_editor::column() const {
    std::size_t at = 0;
    for (std::size_t i = 0; i < length_; ++i) {
        at += line_[i].columns;
    }
    return at;
}

std::string_view line_editor::bytes_of_last() const {
    const std::size_t size = line_[length_ - 1].size;
    return {bytes_ + used_ - size, size};
}

void line_editor::drop_last() {
    used_ -= line_[length_ - 1].size;
    --length_;
}

void line_editor::clear() {
    length_ = 0;
    used_ = 0;
    partial_size_ = 0;
}

// Appends one character and echoes it; one that does not end the line is dropped when the line
// is full.
void line_editor::add(std::string_view bytes, const line_settings& settings, line_echo& echo,
                      bool ends_line) {
    if (length_ >= longest_line + (ends_line ? 1 : 0)) {
        return;
    }
    const shown_character form = shown(bytes, column(), settings);
    if (settings.echo) {
        echo.write(form.text.view());
    }
    for (const char c : bytes) {
        bytes_[used_++] = c;
    }
    line_[length_++] = character{static_cast<unsigned char>(bytes.size()),
                                 static_cast<unsigned char>(form.columns)};
}

// The first bytes of a UTF-8 character whose rest did not come stand as a character of their
// own.
void line_editor::flush_partial(const line_settings& settings, line_echo& echo) {
    if (partial_size_ > 0) {
        const std::size_t size = partial_size_;
        partial_size_ = 0;
        add(std::string_view(partial_, size), settings, echo);
    }
}

// Drops the last `count` characters, wiping each from the screen.
void line_editor::wipe(std::size_t count, const line_settings& settings, line_echo& echo) {
    for (; count > 0 && length_ > 0; --count) {
        const bool tab = bytes_of_last() == "\t";
        const std::size_t columns = line_[length_ - 1].columns;
        drop_last();
        if (!settings.echo) {
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            echo.write(tab ? "\b" : "\b \b");
        }
    }
}

void line_editor::erase_last(const line_settings& settings, line_echo& echo) {
    if (partial_size_ > 0) {
        partial_size_ = 0;  // never echoed: the whole character goes at once
        return;
    }
    if (length_ == 0) {
        return;
    }
    if (settings.echo && !settings.echo_erase) {
        drop_last();
        write_control(static_cast<unsigned char>(settings.erase), settings, echo);
        return;
    }
    wipe(1, settings, echo);
}

line_event line_editor::take(unsigned char byte, const line_settings& settings, line_echo& echo) {
    if (settings.strip) {
        byte &= 0x7F;
    }
    if (literal_) {
        literal_ = false;
        flush_partial(settings, echo);
        const char c = static_cast<char>(byte);
        add(std::string_view(&c, 1), settings, echo);
        return line_event::more;
    }
    if (settings.flow_control && (byte == settings.start || byte == settings.stop)) {
        return line_event::more;
    }
    if (settings.signals &&
        (byte == settings.interrupt || byte == settings.quit || byte == settings.suspend)) {
        if (settings.echo) {
            write_control(byte, settings, echo);
        }
        if (!settings.no_flush) {
            clear();
        }
        return byte == settings.interrupt ? line_event::interrupt
               : byte == settings.quit    ? line_event::quit
                                          : line_event::suspend;
    }
    if (byte == '\r') {
        if (settings.ignore_cr) {
            return line_event::more;
        }
        if (settings.cr_to_nl) {
            byte = '\n';
        }
    } else if (byte == '\n' && settings.nl_to_cr) {
        byte = '\r';
    }
    const char translated_byte = static_cast<char>(byte);
    const std::string_view translated(&translated_byte, 1);

    if (!settings.canonical) {
        add(translated, settings, echo, true);
        return line_event::line;
    }
    if (byte == settings.erase) {
        erase_last(settings, echo);
        return line_event::more;
    }
    if (byte == settings.kill) {
        partial_size_ = 0;
        if (length_ > 0 && settings.echo &&
            !(settings.echo_kill && settings.echo_kill_erase && settings.echo_erase)) {
            clear();
            write_control(byte, settings, echo);
            if (settings.echo_kill) {
                echo.write("\n");
            }
        }
        wipe(length_, settings, echo);
        return line_event::more;
    }
    if (settings.extended && byte == settings.word_erase) {
        partial_size_ = 0;
        std::size_t count = 0;
        std::size_t end = length_;
        std::size_t end_byte = used_;
        const auto before_end = [&]() {
            const std::size_t size = line_[end - 1].size;
            return std::string_view(bytes_ + end_byte - size, size);
        };
        for (; end > 0 && is_blank(before_end()); --end) {
            end_byte -= line_[end - 1].size;
            ++count;
        }
        for (; end > 0 && !is_blank(before_end()); --end) {
            end_byte -= line_[end - 1].size;
            ++count;
        }
        wipe(count, settings, echo);
        return line_event::more;
    }
    if (settings.extended && byte == settings.literal_next) {
        flush_partial(settings, echo);
        literal_ = true;
        if (settings.echo && settings.echo_control) {
            echo.write("^\b");
        }
        return line_event::more;
    }
    if (settings.extended && settings.echo && byte == settings.reprint) {
        flush_partial(settings, echo);
        write_control(byte, settings, echo);
        echo.write("\n");
        // Each character shown again from the line's start, as the settings now show it.
        std::size_t at = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i < length_; ++i) {
            const std::string_view bytes(bytes_ + start, line_[i].size);
            const shown_character form = shown(bytes, at, settings);
            echo.write(form.text.view());
            line_[i].columns = static_cast<unsigned char>(form.columns);
            at += form.columns;
            start += line_[i].size;
        }
        return line_event::more;
    }
    if (byte == settings.end_of_file) {
        flush_partial(settings, echo);
        return length_ == 0 ? line_event::end_of_input : line_event::line;
    }
    if (byte == '\n' || byte == settings.end_of_line || byte == settings.end_of_line2) {
        flush_partial(settings, echo);
        if (byte == '\n') {
            if (settings.echo || settings.echo_newline) {
                echo.write("\n");
            }
            if (length_ <= longest_line) {
                bytes_[used_++] = '\n';
                line_[length_++] = character{1, 0};
            }
        } else {
            add(translated, settings, echo, true);
        }
        return line_event::line;
    }

    // Any other byte: a character of the line, a UTF-8 character once it is whole.
    if (partial_size_ > 0) {
        const auto lead = static_cast<unsigned char>(partial_[0]);
        if (utf8::continues(lead, partial_size_, byte)) {
            partial_[partial_size_++] = translated_byte;
            if (partial_size_ > static_cast<std::size_t>(utf8::continuation_count(lead))) {
                flush_partial(settings, echo);
            }
            return line_event::more;
        }
        flush_partial(settings, echo);
    }
    if (utf8::continuation_count(byte) > 0) {
        partial_[0] = translated_byte;
        partial_size_ = 1;
        return line_event::more;
    }
    add(translated, settings, echo);
    return line_event::more;
}

std::string_view line_editor::finished_line() {
    const std::string_view text(bytes_, used_);
    clear();
    literal_ = false;
    return text;
}

}  // namespace loan
