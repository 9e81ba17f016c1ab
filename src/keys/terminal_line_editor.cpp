#include "keys/terminal_line_editor.h"

#include <algorithm>
#include <optional>

#include "keys/caret_notation.h"
#include "keys/column_hint.h"
#include "keys/key_echo.h"
#include "keys/utf8.h"

namespace loan {
namespace {

constexpr std::size_t tab_width = 8;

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

// Whether a character belongs to a word for word erase, as at a Linux terminal: by its first
// byte, a letter, a digit or an underscore, where the bytes from 0x80 up are classed as the
// Latin-1 characters of those codes (so a UTF-8 character counts by its first byte: every one
// from 0xC0 up is a letter there except 0xD7 and 0xF7, the signs for times and division).
bool is_word_character(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) {
        return (first >= '0' && first <= '9') || (first >= 'a' && first <= 'z') ||
               (first >= 'A' && first <= 'Z') || first == '_';
    }
    return first >= 0xC0 && first != 0xD7 && first != 0xF7;
}

// A character's echo, as the line shows it from `column` on: a control character as
// show_key shows a key, a tab to the next tab stop, any byte from 0x80 up (a whole UTF-8
// character or a byte that is not part of one) in the safe form of the key echo.
struct shown_character {
    echo_text text;
    std::size_t columns = 0;
};

shown_character shown(std::string_view bytes, std::size_t column, const line_settings& settings) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    shown_character form;
    if (bytes == "\t" || (!is_control_character(first) && first < 0x80)) {
        form.text = key_echo(bytes);  // as it is
        form.columns = bytes == "\t" ? tab_width - column % tab_width : 1;
    } else if (is_control_character(first)) {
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

// The start and stop keys of flow control, which are no input.
bool is_flow_control(unsigned char byte, const line_settings& settings) {
    return settings.flow_control && (byte == settings.start || byte == settings.stop);
}

// The interrupt, quit and suspend keys, when they are signals.
bool is_signal(unsigned char byte, const line_settings& settings) {
    return settings.signals &&
           (byte == settings.interrupt || byte == settings.quit || byte == settings.suspend);
}

// The byte as the carriage return and newline settings make it: a carriage return dropped
// (nothing) with ignore_cr or a newline with cr_to_nl, a newline a carriage return with
// nl_to_cr.
std::optional<unsigned char> with_line_ends_mapped(unsigned char byte,
                                                   const line_settings& settings) {
    if (byte == '\r') {
        if (settings.ignore_cr) {
            return std::nullopt;
        }
        return settings.cr_to_nl ? '\n' : '\r';
    }
    if (byte == '\n' && settings.nl_to_cr) {
        return '\r';
    }
    return byte;
}

}  // namespace

void terminal_line_editor::start_at_column(std::size_t column) {
    if (length_ == 0 && partial_size_ == 0 && !literal_) {
        screen_column_ = column;
    }
}

// Writes `text` on the echo and follows the screen column it reaches (column_after); after a
// line end or carriage return the line starts at the screen's first column.
void terminal_line_editor::show(std::string_view text) {
    echo_->write(text);
    if (text.find_first_of("\n\r") != std::string_view::npos) {
        start_column_ = 0;
    }
    screen_column_ = column_after(screen_column_, text);
}

// Shows a key as the terminal shows a key it acts on: a control character in caret notation
// with echo_control, any other byte (a printable one in particular) as it is.
void terminal_line_editor::show_key(unsigned char byte) {
    if (settings_->echo_control && is_control_character(byte)) {
        show(caret_notation(byte).view());
    } else {
        const char c = static_cast<char>(byte);
        show(std::string_view(&c, 1));
    }
}

// With echo_print, the / that closes the characters shown as erased, before anything else is
// echoed.
void terminal_line_editor::finish_erasing() {
    if (erasing_) {
        show("/");
        erasing_ = false;
    }
}

std::size_t terminal_line_editor::column() const {
    std::size_t at = 0;
    for (std::size_t i = 0; i < length_; ++i) {
        at += line_[i].columns;
    }
    return at;
}

std::string_view terminal_line_editor::bytes_of_last() const {
    const std::size_t size = line_[length_ - 1].size;
    return {bytes_ + used_ - size, size};
}

void terminal_line_editor::drop_last() {
    used_ -= line_[length_ - 1].size;
    --length_;
}

void terminal_line_editor::clear() {
    length_ = 0;
    used_ = 0;
    partial_size_ = 0;
}

// Appends one character and echoes it; one that does not end the line is dropped when the line
// is full.
void terminal_line_editor::add(std::string_view bytes, bool ends_line) {
    if (length_ >= longest_line + (ends_line ? 1 : 0)) {
        return;
    }
    if (settings_->echo) {
        if (!ends_line) {
            finish_erasing();
        }
        if (length_ == 0) {
            start_column_ = screen_column_;
        }
    }
    const shown_character form = shown(bytes, start_column_ + column(), *settings_);
    if (settings_->echo) {
        show(form.text.view());
    }
    for (const char c : bytes) {
        bytes_[used_++] = c;
    }
    line_[length_++] = character{static_cast<unsigned char>(bytes.size()),
                                 static_cast<unsigned char>(form.columns)};
}

// The first bytes of a UTF-8 character whose rest did not come stand as a character of their
// own.
void terminal_line_editor::flush_partial() {
    if (partial_size_ > 0) {
        const std::size_t size = partial_size_;
        partial_size_ = 0;
        add(std::string_view(partial_, size));
    }
}

// Drops the last `count` characters and echoes each: with echo_print shown again after a backslash
// (and a / once the line is empty or anything else is echoed), else as `shown_key` when that
// is a key, else wiped from the screen, a tab by going back to where it began (never beyond
// the screen's first column).
void terminal_line_editor::wipe(std::size_t count, int shown_key) {
    if (length_ == 0) {
        return;  // nothing to erase: nothing shown
    }
    for (; count > 0 && length_ > 0; --count) {
        const std::string_view bytes = bytes_of_last();
        const bool tab = bytes == "\t";
        const std::size_t columns = line_[length_ - 1].columns;
        if (settings_->echo && settings_->echo_print) {
            if (!erasing_) {
                show("\\");
                erasing_ = true;
            }
            const shown_character form = shown(bytes, 0, *settings_);
            show(form.text.view());
        } else if (settings_->echo && shown_key != no_character) {
            show_key(static_cast<unsigned char>(shown_key));
        } else if (settings_->echo) {
            const std::size_t back = tab ? std::min(columns, screen_column_) : columns;
            for (std::size_t i = 0; i < back; ++i) {
                show(tab ? "\b" : "\b \b");
            }
        }
        drop_last();
    }
    if (length_ == 0 && settings_->echo) {
        finish_erasing();
    }
}

// One byte as a character of its own.
void terminal_line_editor::add_byte(unsigned char byte, bool ends_line) {
    const char c = static_cast<char>(byte);
    add(std::string_view(&c, 1), ends_line);
}

// The characters that word erase drops, as at a Linux terminal: those at the end of the line
// that belong to no word (blanks, points, signs), then the word before them, up to the
// character before it that belongs to none.
std::size_t terminal_line_editor::last_word_length() const {
    std::size_t end = length_;
    std::size_t end_byte = used_;
    bool seen_word = false;
    for (; end > 0; --end) {
        const std::size_t size = line_[end - 1].size;
        const bool in_word = is_word_character(std::string_view(bytes_ + end_byte - size, size));
        if (!in_word && seen_word) {
            break;
        }
        seen_word = seen_word || in_word;
        end_byte -= size;
    }
    return length_ - end;
}

// The byte after literal next: a character of the line, whatever it is; one that begins a
// UTF-8 character begins it, and the character's other bytes come as any do. At a full line
// it is dropped as any character is.
line_event terminal_line_editor::take_literal(unsigned char byte) {
    literal_ = false;
    flush_partial();
    if (length_ >= longest_line) {
        // No room for it: dropped, and the mark shown for it wiped.
        if (settings_->echo && settings_->echo_control) {
            show(" \b");
        }
        return line_event::more;
    }
    if (utf8::continuation_count(byte) > 0) {
        return take_character(byte);
    }
    add_byte(byte);
    return line_event::more;
}

// Interrupt, quit or suspend: echoed, and the line dropped unless no_flush is set.
line_event terminal_line_editor::send_signal(unsigned char byte) {
    if (settings_->echo) {
        show_key(byte);
    }
    if (!settings_->no_flush) {
        clear();
        erasing_ = false;  // the / goes with the line
    }
    return byte == settings_->interrupt ? line_event::interrupt
           : byte == settings_->quit    ? line_event::quit
                                        : line_event::suspend;
}

// Without canonical input each character is a line of its own, handed out at once: a byte, or
// a UTF-8 character once it is whole, as a terminal sends one. Each is echoed as the terminal
// echoes it there: a line end as one, a UTF-8 character as itself, any other byte as a
// character of a line shows. The first bytes of a UTF-8 character whose rest does not come go
// out with the byte that breaks them off, or, when that byte begins a character, before it.
line_event terminal_line_editor::take_unedited(unsigned char byte) {
    if (partial_size_ > 0) {
        const auto lead = static_cast<unsigned char>(partial_[0]);
        if (utf8::continues(lead, partial_size_, byte)) {
            partial_[partial_size_++] = static_cast<char>(byte);
            if (partial_size_ <= static_cast<std::size_t>(utf8::continuation_count(lead))) {
                return line_event::more;
            }
            const std::size_t size = partial_size_;
            partial_size_ = 0;
            add(std::string_view(partial_, size), true);
            return line_event::line;
        }
        flush_partial();
    }
    if (utf8::continuation_count(byte) > 0) {
        partial_[0] = static_cast<char>(byte);
        partial_size_ = 1;
        return length_ > 0 ? line_event::line : line_event::more;
    }
    if (byte == '\n') {
        if (settings_->echo) {
            finish_erasing();
            show("\n");
        }
        bytes_[used_++] = '\n';
        line_[length_++] = character{1, 0};
    } else {
        add_byte(byte, true);
    }
    return line_event::line;
}

// Erase: the last character goes, wiped from the screen with echo_erase, else shown as the
// erase key (echo_print before either).
line_event terminal_line_editor::erase_character(unsigned char byte) {
    if (partial_size_ > 0) {
        partial_size_ = 0;  // never echoed: the whole character goes at once
        return line_event::more;
    }
    wipe(1, settings_->echo_erase ? no_character : byte);
    return line_event::more;
}

// Kill: the whole line goes, wiped from the screen with echo_kill_erase (and echo_kill and
// echo_erase), else shown as the kill key and, with echo_kill, a line end.
line_event terminal_line_editor::kill_line(unsigned char byte) {
    partial_size_ = 0;
    if (length_ > 0 && settings_->echo &&
        !(settings_->echo_kill && settings_->echo_kill_erase && settings_->echo_erase)) {
        clear();
        finish_erasing();
        show_key(byte);
        if (settings_->echo_kill) {
            show("\n");
        }
    }
    wipe(length_, no_character);
    return line_event::more;
}

// Word erase: the last word goes, with the blanks after it.
line_event terminal_line_editor::erase_word() {
    partial_size_ = 0;
    wipe(last_word_length(), no_character);
    return line_event::more;
}

// Literal next: the next byte is taken as a character, shown meanwhile as a ^ the cursor stays
// on.
line_event terminal_line_editor::start_literal() {
    flush_partial();
    literal_ = true;
    if (settings_->echo) {
        finish_erasing();
    }
    if (settings_->echo && settings_->echo_control) {
        show("^\b");
    }
    return line_event::more;
}

// Reprint: the key shown, then the line on a line of its own, each character from the line's
// start as the settings now show it.
line_event terminal_line_editor::reprint_line(unsigned char byte) {
    flush_partial();
    finish_erasing();
    show_key(byte);
    show("\n");
    std::size_t at = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < length_; ++i) {
        const std::string_view bytes(bytes_ + start, line_[i].size);
        const shown_character form = shown(bytes, at, *settings_);
        show(form.text.view());
        line_[i].columns = static_cast<unsigned char>(form.columns);
        at += form.columns;
        start += line_[i].size;
    }
    return line_event::more;
}

// End of file: the line handed out as it is, without a line end; on an empty line the end of
// the input.
line_event terminal_line_editor::take_end_of_file() {
    flush_partial();
    return length_ == 0 ? line_event::end_of_input : line_event::line;
}

// A newline ends the line and is its line end, kept even when the line is full, echoed with
// echo or echo_newline.
line_event terminal_line_editor::take_newline() {
    flush_partial();
    if (settings_->echo || settings_->echo_newline) {
        show("\n");
    }
    if (length_ <= longest_line) {
        bytes_[used_++] = '\n';
        line_[length_++] = character{1, 0};
    }
    return line_event::line;
}

// An end-of-line key ends the line and is its line end, shown as a character.
line_event terminal_line_editor::take_end_of_line(unsigned char byte) {
    flush_partial();
    add_byte(byte, true);
    return line_event::line;
}

// Any other byte: a character of the line, a UTF-8 character once it is whole.
line_event terminal_line_editor::take_character(unsigned char byte) {
    if (partial_size_ > 0) {
        const auto lead = static_cast<unsigned char>(partial_[0]);
        if (utf8::continues(lead, partial_size_, byte)) {
            partial_[partial_size_++] = static_cast<char>(byte);
            if (partial_size_ > static_cast<std::size_t>(utf8::continuation_count(lead))) {
                flush_partial();
            }
            return line_event::more;
        }
        flush_partial();
    }
    if (utf8::continuation_count(byte) > 0) {
        partial_[0] = static_cast<char>(byte);
        partial_size_ = 1;
        return line_event::more;
    }
    add_byte(byte);
    return line_event::more;
}

line_event terminal_line_editor::take(unsigned char byte, const line_settings& settings,
                                      line_echo& echo) {
    settings_ = &settings;
    echo_ = &echo;
    if (settings.strip) {
        byte &= 0x7F;
    }
    // Only the ASCII letters: the terminal's own would take the bytes of UTF-8 characters for
    // Latin-1 letters and break the characters.
    if (settings.lower_case && settings.extended && byte >= 'A' && byte <= 'Z') {
        byte = static_cast<unsigned char>(byte - 'A' + 'a');
    }
    if (literal_) {
        return take_literal(byte);
    }
    if (is_flow_control(byte, settings)) {
        return line_event::more;  // no input
    }
    if (is_signal(byte, settings)) {
        return send_signal(byte);
    }
    const std::optional<unsigned char> input = with_line_ends_mapped(byte, settings);
    if (!input) {
        return line_event::more;  // a carriage return ignored
    }
    byte = *input;
    if (!settings.canonical) {
        return take_unedited(byte);
    }
    if (byte == settings.erase) {
        return erase_character(byte);
    }
    // The word-erase key before the kill key: on the same key it erases a word, and there it
    // does so even without iexten, as the terminal's own line editing.
    if (byte == settings.word_erase && (settings.extended || byte == settings.kill)) {
        return erase_word();
    }
    if (byte == settings.kill) {
        return kill_line(byte);
    }
    if (settings.extended && byte == settings.literal_next) {
        return start_literal();
    }
    if (settings.extended && settings.echo && byte == settings.reprint) {
        return reprint_line(byte);
    }
    if (byte == settings.end_of_file) {
        return take_end_of_file();
    }
    if (byte == '\n') {
        return take_newline();
    }
    if (byte == settings.end_of_line || (settings.extended && byte == settings.end_of_line2)) {
        return take_end_of_line(byte);
    }
    return take_character(byte);
}

std::string_view terminal_line_editor::finished_line() {
    const std::string_view text(bytes_, used_);
    length_ = 0;
    used_ = 0;
    literal_ = false;
    return text;
}

}  // namespace loan
