// The command line: what the arguments ask for (the dialogue, the help or the version, or a
// refusal of an argument the program does not take), the texts of each answer and its status.
#pragma once

#include <cstddef>
#include <string_view>

#include "streams/byte_sink.h"

namespace loan {

// The options each host's console tools accept: -h, --help, -V and --version everywhere, and
// /? too on Windows and MS-DOS.
enum class option_conventions { posix, windows };

#if defined(_WIN32) || defined(LOAN_HOST_DOS)
inline constexpr option_conventions host_options = option_conventions::windows;
#else
inline constexpr option_conventions host_options = option_conventions::posix;
#endif

struct command_line_request {
    enum class kind { dialogue, help, version, unexpected_argument };
    kind what = kind::dialogue;
    std::string_view argument;  // the refused argument, as it was given (in argv)
};

// Reads the arguments after the program's name, argv[1] to argv[argc - 1], in order: the first
// help or version option answers, the first argument that is neither is refused, and "--" ends
// the options (every argument after it is refused). No argument, or "--" alone, is the dialogue.
command_line_request read_command_line(int argc, const char* const* argv,
                                       option_conventions conventions = host_options);

// The texts, each ending with a line end.
std::string_view help_text(option_conventions conventions = host_options);
std::string_view version_text();

// One byte of an argument as it can be shown on a terminal without acting on it: printable
// ASCII as it is, a backslash as \\, tab, line feed and carriage return as \t, \n and \r, and
// every other byte (control codes, Delete, every byte from 0x80 up) as \x and two lower-case
// hex digits.
struct shown_byte {
    char chars[4];
    std::size_t size;
    std::string_view view() const { return {chars, size}; }
};
shown_byte shown_safely(unsigned char byte);

// Answers a request other than the dialogue: the help or version text on `out`, or the refusal
// on `errors`: "loan: unexpected argument '", the argument shown safely byte by byte, "'" and
// the usage line. Returns the exit status: 0; 2 for a refused argument; 1 when the text could not
// be written on `out`, which is then named on `errors` with the system's reason.
int answer_command_line(const command_line_request& request, byte_sink& out, byte_sink& errors,
                        option_conventions conventions = host_options);

}  // namespace loan
