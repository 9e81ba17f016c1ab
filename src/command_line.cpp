#include "command_line.h"

#include "failure_report.h"

namespace loan {
namespace {

constexpr int success_status = 0;
constexpr int usage_status = 2;

bool is_help(std::string_view argument, option_conventions conventions) {
    return argument == "-h" || argument == "--help" ||
           (conventions == option_conventions::windows && argument == "/?");
}

bool is_version(std::string_view argument) {
    return argument == "-V" || argument == "--version";
}

// The help, each host's form whole: the usage line, the description, the options and where the
// manual is.
#define LOAN_POSIX_USAGE "Usage: loan [-h | --help | -V | --version]\n"
#define LOAN_WINDOWS_USAGE "Usage: loan [-h | --help | /? | -V | --version]\n"
#define LOAN_DESCRIPTION                                                                \
    "Calculates the equal payments of a bank loan: asks for the amount borrowed, the\n" \
    "yearly interest rate in percent, the number of years and the number of payments\n" \
    "each year, prints each payment, the total interest and the total paid, and asks\n" \
    "whether to go on (y/n).\n"                                                         \
    "The terms and the answers are read from standard input: typed at the terminal,\n"  \
    "or from a file or a pipe, as in\n"                                                 \
    "  echo 10000 8 10 12 n | loan\n"                                                   \
    "\n"

constexpr std::string_view posix_usage = LOAN_POSIX_USAGE;
constexpr std::string_view windows_usage = LOAN_WINDOWS_USAGE;
constexpr std::string_view posix_help = LOAN_POSIX_USAGE LOAN_DESCRIPTION
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "The manual: man loan\n";
constexpr std::string_view windows_help = LOAN_WINDOWS_USAGE LOAN_DESCRIPTION
    "Options:\n"
    "  -h, --help, /?  print this help and exit\n"
    "  -V, --version   print the version and exit\n"
    "\n"
    "The manual is loan.txt, beside loan.exe in the release archive.\n";
#undef LOAN_POSIX_USAGE
#undef LOAN_WINDOWS_USAGE
#undef LOAN_DESCRIPTION

std::string_view usage_line(option_conventions conventions) {
    return conventions == option_conventions::windows ? windows_usage : posix_usage;
}

void write_refusal(byte_sink& errors, std::string_view argument, option_conventions conventions) {
    errors.write("loan: unexpected argument '");
    for (const char c : argument) {
        errors.write(shown_safely(static_cast<unsigned char>(c)).view());
    }
    errors.write("'\n");
    errors.write(usage_line(conventions));
    errors.flush();
}

}  // namespace

command_line_request read_command_line(int argc, const char* const* argv,
                                       option_conventions conventions) {
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (!options_ended && is_help(argument, conventions)) {
            return {command_line_request::kind::help, {}};
        } else if (!options_ended && is_version(argument)) {
            return {command_line_request::kind::version, {}};
        } else {
            return {command_line_request::kind::unexpected_argument, argument};
        }
    }
    return {};
}

std::string_view help_text(option_conventions conventions) {
    return conventions == option_conventions::windows ? windows_help : posix_help;
}

std::string_view version_text() {
    return "loan " LOAN_VERSION "\n";
}

shown_byte shown_safely(unsigned char byte) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    switch (byte) {
        case '\\':
            return {{'\\', '\\'}, 2};
        case '\t':
            return {{'\\', 't'}, 2};
        case '\n':
            return {{'\\', 'n'}, 2};
        case '\r':
            return {{'\\', 'r'}, 2};
        default:
            break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        return {{static_cast<char>(byte)}, 1};
    }
    return {{'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xf]}, 4};
}

int answer_command_line(const command_line_request& request, byte_sink& out, byte_sink& errors,
                        option_conventions conventions) {
    using kind = command_line_request::kind;
    if (request.what == kind::unexpected_argument) {
        // Nothing more can be done when the refusal itself cannot be written.
        write_refusal(errors, request.argument, conventions);
        return usage_status;
    }
    const std::string_view text =
        request.what == kind::version ? version_text() : help_text(conventions);
    out.write(text);
    out.flush();
    if (out.failed()) {
        return report_write_failure(errors, out.error());
    }
    return success_status;
}

}  // namespace loan
