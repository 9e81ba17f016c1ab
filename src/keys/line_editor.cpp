#include "keys/line_editor.h"

#include "keys/key_echo.h"
#include "keys/utf8.h"

namespace loan {
namespace {

constexpr std::size_t tab_width = 8;

bool is_control(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// A control character as ^ and the character 64 places off (^C for 3, ^? for 127).
std::string caret(unsigned char byte) {
    return std::string{'^', static_cast<char>(byte ^ 0x40)};
}

// The echo of a character that the terminal shows as a control character would be: in caret
// notation with echo_control, as it is otherwise.
std::string control_echo(unsigned char byte, const line_settings& settings) {
    return settings.echo_control ? caret(byte) : std::string(1, static_cast<char>(byte));
}

// The columns a text takes: one for each byte that does not continue a UTF-8 character.
std::size_t columns_of(const std::string& text) {
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte >= 0xC0) {
            ++columns;
        }
    }
    return columns;
}

bool is_blank(const std::string& bytes) {
    return bytes == " " || bytes == "\t";
}

}  // namespace

std::size_t line_editor::columns_of_tab() const {
    std::size_t column = 0;
    for (const character& c : line_) {
        column += c.columns;
    }
    return tab_width - column % tab_width;
}

// Appends one character and echoes it: a control character as control_echo shows it, a tab
// to the next tab stop, any byte from 0x80 up (a whole UTF-8 character or a byte that is not
// part of one) in the safe form of the key echo.
void line_editor::add(std::string bytes, const line_settings& settings, line_step& step) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    std::string echo;
    std::size_t columns = 0;
    if (bytes == "\t") {
        echo = bytes;
        columns = columns_of_tab();
    } else if (is_control(first)) {
        echo = control_echo(first, settings);
        columns = settings.echo_control ? 2 : 0;
    } else if (first < 0x80) {
        echo = bytes;
        columns = 1;
    } else {
        echo = key_echo(bytes).view();
        columns = columns_of(echo);
    }
    if (settings.echo) {
        step.echo += echo;
    }
    line_.push_back(character{std::move(bytes), columns});
}

// The first bytes of a UTF-8 character whose rest did not come stand as a character of their
// own.
void line_editor::flush_partial(const line_settings& settings, line_step& step) {
    if (!partial_.empty()) {
        std::string bytes;
        bytes.swap(partial_);
        add(std::move(bytes), settings, step);
    }
}

// Drops the last `count` characters, wiping each from the screen.
void line_editor::wipe(std::size_t count, const line_settings& settings, std::string& echo) {
    for (; count > 0 && !line_.empty(); --count) {
        const character last = line_.back();
        line_.pop_back();
        if (!settings.echo) {
            continue;
        }
        for (std::size_t i = 0; i < last.columns; ++i) {
            echo += last.bytes == "\t" ? "\b" : "\b \b";
        }
    }
}

void line_editor::erase_last(const line_settings& settings, std::string& echo) {
    if (!partial_.empty()) {
        partial_.clear();  // never echoed: the whole character goes at once
        return;
    }
    if (line_.empty()) {
        return;
    }
    if (settings.echo && !settings.echo_erase) {
        line_.pop_back();
        echo += control_echo(static_cast<unsigned char>(settings.erase), settings);
        return;
    }
    wipe(1, settings, echo);
}

line_step line_editor::take(unsigned char byte, const line_settings& settings) {
    line_step step;
    if (settings.strip) {
        byte &= 0x7F;
    }
    const std::string one(1, static_cast<char>(byte));
    if (literal_) {
        literal_ = false;
        flush_partial(settings, step);
        add(one, settings, step);
        return step;
    }
    if (settings.flow_control && (byte == settings.start || byte == settings.stop)) {
        return step;
    }
    if (settings.signals &&
        (byte == settings.interrupt || byte == settings.quit || byte == settings.suspend)) {
        step.event = byte == settings.interrupt ? line_event::interrupt
                     : byte == settings.quit    ? line_event::quit
                                                : line_event::suspend;
        if (settings.echo) {
            step.echo = control_echo(byte, settings);
        }
        if (!settings.no_flush) {
            line_.clear();
            partial_.clear();
        }
        return step;
    }
    if (byte == '\r') {
        if (settings.ignore_cr) {
            return step;
        }
        if (settings.cr_to_nl) {
            byte = '\n';
        }
    } else if (byte == '\n' && settings.nl_to_cr) {
        byte = '\r';
    }
    const std::string translated(1, static_cast<char>(byte));

    if (!settings.canonical) {
        add(translated, settings, step);
        step.event = line_event::line;
        return step;
    }
    if (byte == settings.erase) {
        erase_last(settings, step.echo);
        return step;
    }
    if (byte == settings.kill) {
        partial_.clear();
        if (!line_.empty() && settings.echo &&
            !(settings.echo_kill && settings.echo_kill_erase && settings.echo_erase)) {
            line_.clear();
            step.echo = control_echo(byte, settings);
            if (settings.echo_kill) {
                step.echo += '\n';
            }
        }
        wipe(line_.size(), settings, step.echo);
        return step;
    }
    if (settings.extended && byte == settings.word_erase) {
        partial_.clear();
        std::size_t count = 0;
        std::size_t end = line_.size();
        for (; end > 0 && is_blank(line_[end - 1].bytes); --end) {
            ++count;
        }
        for (; end > 0 && !is_blank(line_[end - 1].bytes); --end) {
            ++count;
        }
        wipe(count, settings, step.echo);
        return step;
    }
    if (settings.extended && byte == settings.literal_next) {
        flush_partial(settings, step);
        literal_ = true;
        if (settings.echo && settings.echo_control) {
            step.echo += "^\b";
        }
        return step;
    }
    if (settings.extended && settings.echo && byte == settings.reprint) {
        flush_partial(settings, step);
        step.echo += control_echo(byte, settings) + "\n";
        std::vector<character> typed;
        typed.swap(line_);
        line_step again;
        for (character& c : typed) {
            add(std::move(c.bytes), settings, again);
        }
        step.echo += again.echo;
        return step;
    }
    if (byte == settings.end_of_file) {
        flush_partial(settings, step);
        step.event = line_.empty() ? line_event::end_of_input : line_event::line;
        return step;
    }
    if (byte == '\n' || byte == settings.end_of_line || byte == settings.end_of_line2) {
        flush_partial(settings, step);
        if (byte == '\n') {
            if (settings.echo || settings.echo_newline) {
                step.echo += '\n';
            }
            line_.push_back(character{translated, 0});
        } else {
            add(translated, settings, step);
        }
        step.event = line_event::line;
        return step;
    }

    // Any other byte: a character of the line, a UTF-8 character once it is whole.
    if (!partial_.empty()) {
        const auto lead = static_cast<unsigned char>(partial_[0]);
        if (utf8::continues(lead, partial_.size(), byte)) {
            partial_ += static_cast<char>(byte);
            if (partial_.size() > static_cast<std::size_t>(utf8::continuation_count(lead))) {
                flush_partial(settings, step);
            }
            return step;
        }
        flush_partial(settings, step);
    }
    if (utf8::continuation_count(byte) > 0) {
        partial_ = translated;
        return step;
    }
    add(translated, settings, step);
    return step;
}

std::string line_editor::finished_line() {
    std::string text;
    for (const character& c : line_) {
        text += c.bytes;
    }
    line_.clear();
    partial_.clear();
    literal_ = false;
    return text;
}

}  // namespace loan
