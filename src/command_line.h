// The command line: what the arguments ask for (the dialogue, one loan from its terms, the help
// or the version, or a refusal of arguments the program does not take), with the schedule
// asked for, the texts of each answer and its status.
#pragma once

#include <cstddef>
#include <string_view>

#include "report/report_request.h"
#include "report/typed_terms.h"
#include "streams/byte_sink.h"

namespace loan {

// The options each host's console tools accept: the - and -- forms everywhere, and on Windows
// and MS-DOS the switches too (/S, /EXTRA:100, /?), in any case and joined as in /S/Y, which
// their help and usage show; MS-DOS's help speaks of the keyboard and DOS redirection.
enum class option_conventions { posix, windows, dos };

#if defined(LOAN_HOST_DOS)
inline constexpr option_conventions host_options = option_conventions::dos;
#elif defined(_WIN32)
inline constexpr option_conventions host_options = option_conventions::windows;
#else
inline constexpr option_conventions host_options = option_conventions::posix;
#endif

struct command_line_request {
    enum class kind {
        dialogue,
        terms,  // one loan from the four terms, without a dialogue
        help,
        version,
        unexpected_argument,  // neither an option nor a number
        not_a_number,         // an argument that begins with a number but is not one whole
        missing_terms,        // fewer than four terms; `argument` is the last one
        extra_term,           // more than four; `argument` is the fifth
        csv_without_terms,
        missing_value,          // an option that takes a value, without one; `argument` is it
        not_an_extra,           // --extra's value is not AMOUNT or AMOUNT@PERIOD
        extras_too_large,       // a period's extras together would reach 10^15
        too_many_extras,        // more periods with extras of their own than there is room for
        not_a_payment,          // --payment's value is not an amount
        payment_twice,          // `argument` is the second value
        missing_payment_terms,  // with --payment, fewer than three terms
        extra_payment_term,     // with --payment, more than three; `argument` is the fourth
        payment_without_terms,
    };
    kind what = kind::dialogue;
    std::string_view argument;  // the refused argument, as it was given (in argv)
    report_request report;      // how each loan is reported, carried whole to the report
    typed_terms loan{};         // for terms: AMOUNT, RATE, YEARS and PER_YEAR in their order
    int term_count = 0;         // how many terms were given (counted up to 5)
};

// Reads the arguments after the program's name, argv[1] to argv[argc - 1], in order: the first
// help or version option answers, the first argument that is neither an option nor a number
// read whole (read_term) is refused, and "--" ends the options (an argument after it is a term
// or is refused). "-s" and "--schedule" ask for the schedule as a table, "--csv" for it as CSV,
// "-y" and "--yearly" for it by years (as a table, unless CSV is asked for); "--extra" adds an
// extra payment (AMOUNT or AMOUNT@PERIOD, read exactly in thousandths) and "--payment" asks for
// the term of a payment. A value is the next argument or joined to the option by '='; a value
// that is not one is refused, as is a missing one. A number, even one that begins with '-', is
// a term; there are four terms (the dialogue's four in their order), three with --payment
// (AMOUNT RATE PER_YEAR), or none: none is the dialogue, other counts are refused, and so are
// --csv and --payment without terms.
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

// Answers the help, the version or a refusal: the text on `out`, or the refusal on `errors`:
// one line with the reason, naming the argument shown safely byte by byte (such as "loan:
// unexpected argument '8x'"), and the usage line. Returns the exit status: 0; 2 for a refusal;
// 1 when the text could not be written on `out`, which is then named on `errors` with the
// system's reason.
int answer_command_line(const command_line_request& request, byte_sink& out, byte_sink& errors,
                        option_conventions conventions = host_options);

}  // namespace loan
