// The line input of a terminal, done by the program itself: each byte typed is taken, edited
// and echoed as the terminal's own line editing would, following the terminal's settings, and
// a line is handed out when it is finished.
#pragma once

#include <cstddef>
#include <string_view>

#include "keys/line_echo.h"

namespace loan {

// A special character that is switched off.
constexpr int no_character = -1;

// The settings of the terminal that the line input follows; each names the terminal setting
// it stands for. The defaults are those of a terminal fresh from the system.
struct line_settings {
    bool canonical = true;            // ICANON: lines are edited; else each character is one
    bool echo = true;                 // ECHO
    bool echo_erase = true;           // ECHOE: an erased character is wiped from the screen
    bool echo_kill = true;            // ECHOK
    bool echo_kill_erase = true;      // ECHOKE: a killed line is wiped from the screen
    bool echo_control = true;         // ECHOCTL: control characters echoed as ^ and a letter
    bool echo_print = false;          // ECHOPRT: erased characters shown between \ and /
    bool echo_newline = false;        // ECHONL: the line end echoed even without ECHO
    bool signals = true;              // ISIG: interrupt, quit and suspend are signals
    bool no_flush = false;            // NOFLSH: a signal keeps the line typed so far
    bool extended = true;             // IEXTEN: word erase, literal next, reprint, eol2
    bool strip = false;               // ISTRIP: the eighth bit of each byte cleared
    bool lower_case = false;          // IUCLC: with IEXTEN, the letters A to Z taken as a to z
    bool ignore_cr = false;           // IGNCR
    bool cr_to_nl = true;             // ICRNL
    bool nl_to_cr = false;            // INLCR
    bool flow_control = false;        // IXON: the start and stop characters are no input
    int erase = 0x7F;                 // VERASE
    int kill = 0x15;                  // VKILL
    int word_erase = 0x17;            // VWERASE
    int end_of_file = 0x04;           // VEOF
    int literal_next = 0x16;          // VLNEXT
    int reprint = 0x12;               // VREPRINT
    int interrupt = 0x03;             // VINTR
    int quit = 0x1C;                  // VQUIT
    int suspend = 0x1A;               // VSUSP
    int end_of_line = no_character;   // VEOL
    int end_of_line2 = no_character;  // VEOL2, with IEXTEN
    int start = 0x11;                 // VSTART
    int stop = 0x13;                  // VSTOP
};

// What a byte did.
enum class line_event {
    more,          // the line goes on
    line,          // the line is finished: take it with finished_line
    end_of_input,  // the end-of-file character on an empty line
    interrupt,     // the interrupt, quit or suspend character: the signal is to be sent
    quit,
    suspend,
};

// The line being typed. The editor follows the screen column its echo reaches, as a terminal
// follows its output: tab stops are every 8 columns of the screen, and a line starts at the
// column where its first character is echoed (column 0 after a line end is echoed, or the
// column given by start_at_column). A line holds at most longest_line characters before its
// end: a further character is dropped, unechoed, while erasing and ending the line still work.
class terminal_line_editor {
  public:
    static constexpr std::size_t longest_line = 4095;

    // The screen column the echo of the next line starts at, as what was written before the
    // line (a prompt) left it. Only between lines: ignored while a line is being typed.
    void start_at_column(std::size_t column);

    // Takes one byte as typed and writes its echo on `echo`. After a signal character the line
    // typed so far is dropped, unless no_flush is set.
    line_event take(unsigned char byte, const line_settings& settings, line_echo& echo);

    // The finished line's bytes, with its line end when it has one, valid until the next take;
    // the editor starts a new line.
    std::string_view finished_line();

  private:
    // One character as it stands in the line: the number of its bytes and the columns its echo
    // takes. Its bytes follow those of the character before in bytes_.
    struct character {
        unsigned char size = 0;
        unsigned char columns = 0;
    };
    static constexpr std::size_t longest_character = 4;  // bytes, of a UTF-8 character

    // What each kind of byte does, as take hands it on: the byte after literal next, a signal
    // key, any byte without canonical input, then the editing keys, the line ends and any other
    // character. Each gives what take returns. They, and the echo steps after them, follow the
    // settings and write on the echo that take bound for the byte.
    line_event take_literal(unsigned char byte);
    line_event send_signal(unsigned char byte);
    line_event take_unedited(unsigned char byte);
    line_event erase_character(unsigned char byte);
    line_event kill_line(unsigned char byte);
    line_event erase_word();
    line_event start_literal();
    line_event reprint_line(unsigned char byte);
    line_event take_end_of_file();
    line_event take_newline();
    line_event take_end_of_line(unsigned char byte);
    line_event take_character(unsigned char byte);

    void add(std::string_view bytes, bool ends_line = false);
    void add_byte(unsigned char byte, bool ends_line = false);
    void flush_partial();
    void wipe(std::size_t count, int shown_key);
    void show(std::string_view text);
    void show_key(unsigned char byte);
    void finish_erasing();
    void drop_last();
    void clear();
    std::string_view bytes_of_last() const;
    std::size_t last_word_length() const;
    std::size_t column() const;

    character line_[longest_line + 1];  // and the line end
    std::size_t length_ = 0;
    char bytes_[longest_character * (longest_line + 1)];
    std::size_t used_ = 0;
    char
        partial_[longest_character];  // the first bytes of a UTF-8 character still missing the rest
    std::size_t partial_size_ = 0;
    bool literal_ = false;
    std::size_t screen_column_ = 0;  // where the echo has reached on the screen
    std::size_t start_column_ = 0;   // the screen column of the line's first character
    bool erasing_ = false;           // with echo_print: a \ shown, its / not yet
    // The settings and the echo of the byte being taken, bound by take for the members it calls.
    const line_settings* settings_ = nullptr;
    line_echo* echo_ = nullptr;
};

}  // namespace loan
