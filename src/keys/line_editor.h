// The line input of a terminal, done by the program itself: each byte typed is taken, edited
// and echoed as the terminal's own line editing would, following the terminal's settings, and
// a line is handed out when it is finished.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace loan {

// A special character that is switched off.
constexpr int no_character = -1;

// The settings of the terminal that the line input follows; each names the terminal setting
// it stands for. The defaults are those of a terminal fresh from the system.
struct line_settings {
    bool canonical = true;            // ICANON: lines are edited; otherwise each byte is a line
    bool echo = true;                 // ECHO
    bool echo_erase = true;           // ECHOE: an erased character is wiped from the screen
    bool echo_kill = true;            // ECHOK
    bool echo_kill_erase = true;      // ECHOKE: a killed line is wiped from the screen
    bool echo_control = true;         // ECHOCTL: control characters echoed as ^ and a letter
    bool echo_newline = false;        // ECHONL: the line end echoed even without ECHO
    bool signals = true;              // ISIG: interrupt, quit and suspend are signals
    bool no_flush = false;            // NOFLSH: a signal keeps the line typed so far
    bool extended = true;             // IEXTEN: word erase, literal next and reprint
    bool strip = false;               // ISTRIP: the eighth bit of each byte cleared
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
    int end_of_line2 = no_character;  // VEOL2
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

struct line_step {
    line_event event = line_event::more;
    std::string echo;  // what to write on the terminal now
};

// The line being typed. Columns are counted from where the line starts, taken as a tab stop.
class line_editor {
  public:
    // Takes one byte as typed. After a signal character the line typed so far is dropped,
    // unless no_flush is set.
    line_step take(unsigned char byte, const line_settings& settings);

    // The finished line's bytes, with its line end when it has one; the editor starts a new
    // line.
    std::string finished_line();

  private:
    // One character as it stands in the line: its bytes and the columns its echo takes.
    struct character {
        std::string bytes;
        std::size_t columns = 0;
    };

    void add(std::string bytes, const line_settings& settings, line_step& step);
    void flush_partial(const line_settings& settings, line_step& step);
    void erase_last(const line_settings& settings, std::string& echo);
    void wipe(std::size_t count, const line_settings& settings, std::string& echo);
    std::size_t columns_of_tab() const;

    std::vector<character> line_;
    std::string partial_;  // the first bytes of a UTF-8 character still missing the rest
    bool literal_ = false;
};

}  // namespace loan
