#include "command_line.h"

#include <cerrno>
#include <cstring>

namespace loan {
namespace {

constexpr int success_status = 0;
constexpr int write_failure_status = 1;
constexpr int usage_status = 2;

bool is_help(std::string_view argument, option_conventions conventions) {
    return argument == "-h" || argument == "--help" ||
           (conventions == option_conventions::windows && argument == "/?");
}

bool is_version(std::string_view argument) {
    return argument == "-V" || argument == "--version";
}

std::string usage_line(option_conventions conventions) {
    return conventions == option_conventions::windows
               ? "Usage: loan [-h | --help | /? | -V | --version]\n"
               : "Usage: loan [-h | --help | -V | --version]\n";
}

// Writes `text` on `out` and flushes it; returns 0, or the errno value of the first failure.
int write_all(std::FILE* out, const std::string& text) {
    errno = 0;
    const bool written =
        std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0 && std::ferror(out) == 0;
    if (written) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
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
            return {command_line_request::kind::unexpected_argument, std::string(argument)};
        }
    }
    return {};
}

std::string help_text(option_conventions conventions) {
    const bool windows = conventions == option_conventions::windows;
    return usage_line(conventions) +
           "Calculates the equal payments of a bank loan: asks for the amount borrowed, the\n"
           "yearly interest rate in percent, the number of years and the number of payments\n"
           "each year, prints each payment, the total interest and the total paid, and asks\n"
           "whether to go on (y/n).\n"
           "The terms and the answers are read from standard input: typed at the terminal,\n"
           "or from a file or a pipe, as in\n"
           "  echo 10000 8 10 12 n | loan\n"
           "\n"
           "Options:\n" +
           (windows ? "  -h, --help, /?  print this help and exit\n"
                      "  -V, --version   print the version and exit\n"
                    : "  -h, --help     print this help and exit\n"
                      "  -V, --version  print the version and exit\n") +
           "\n" +
           (windows ? "The manual is loan.txt, beside loan.exe in the release archive.\n"
                    : "The manual: man loan\n");
}

std::string version_text() {
    return "loan " LOAN_VERSION "\n";
}

std::string unexpected_argument_text(std::string_view argument, option_conventions conventions) {
    return "loan: unexpected argument '" + shown_safely(argument) + "'\n" + usage_line(conventions);
}

std::string shown_safely(std::string_view argument) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += hex_digits[byte >> 4];
            shown += hex_digits[byte & 0xf];
        }
    }
    return shown;
}

int answer_command_line(const command_line_request& request, std::FILE* out, std::FILE* errors,
                        option_conventions conventions) {
    using kind = command_line_request::kind;
    if (request.what == kind::unexpected_argument) {
        // Nothing more can be done when the refusal itself cannot be written.
        write_all(errors, unexpected_argument_text(request.argument, conventions));
        return usage_status;
    }
    const std::string text =
        request.what == kind::version ? version_text() : help_text(conventions);
    const int error = write_all(out, text);
    if (error != 0) {
        std::fprintf(errors, "loan: cannot write output: %s\n", std::strerror(error));
        return write_failure_status;
    }
    return success_status;
}

}  // namespace loan
