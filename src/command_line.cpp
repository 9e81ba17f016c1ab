#include "command_line.h"

#include "failure_report.h"
#include "option_matcher.h"
#include "term_argument.h"

namespace loan {
namespace {

constexpr int success_status = 0;
constexpr int usage_status = 2;

// The options, each host's table: Windows and MS-DOS add /? for the help.
enum option_id { help_option, version_option, schedule_option, csv_option };
constexpr option_form posix_options[] = {
    {help_option, "-h", "--help", false},
    {version_option, "-V", "--version", false},
    {schedule_option, "-s", "--schedule", false},
    {csv_option, "", "--csv", false},
};
constexpr option_form windows_options[] = {
    {help_option, "-h", "--help", false},       {help_option, "/?", "", false},
    {version_option, "-V", "--version", false}, {schedule_option, "-s", "--schedule", false},
    {csv_option, "", "--csv", false},
};

// The help, each host's form whole: the usage line, the description, the options and where the
// manual is.
#define LOAN_USAGE "Usage: loan [OPTION]... [AMOUNT RATE YEARS PER_YEAR]\n"
#define LOAN_DESCRIPTION                                                                \
    "Calculates the equal payments of a bank loan: asks for the amount borrowed, the\n" \
    "yearly interest rate in percent, the number of years and the number of payments\n" \
    "each year, prints each payment, the total interest and the total paid, and asks\n" \
    "whether to go on (y/n).\n"                                                         \
    "The terms and the answers are read from standard input: typed at the terminal,\n"  \
    "or from a file or a pipe, as in\n"                                                 \
    "  echo 10000 8 10 12 n | loan\n"                                                   \
    "Given the four terms as arguments, it prints the report of that loan alone:\n"     \
    "  loan 10000 8 10 12\n"                                                            \
    "\n"
#define LOAN_SCHEDULE_OPTIONS                                                          \
    "  -s, --schedule  after each report, the schedule: each period's payment,\n"      \
    "                  interest and principal, the balance after it, and the totals\n" \
    "      --csv       with the terms: the schedule alone, as CSV\n"

constexpr std::string_view usage = LOAN_USAGE;
constexpr std::string_view posix_help =
    LOAN_USAGE LOAN_DESCRIPTION "Options:\n" LOAN_SCHEDULE_OPTIONS
                                "  -h, --help      print this help and exit\n"
                                "  -V, --version   print the version and exit\n"
                                "\n"
                                "The manual: man loan\n";
constexpr std::string_view windows_help =
    LOAN_USAGE LOAN_DESCRIPTION "Options:\n" LOAN_SCHEDULE_OPTIONS
                                "  -h, --help, /?  print this help and exit\n"
                                "  -V, --version   print the version and exit\n"
                                "\n"
                                "The manual is loan.txt, beside loan.exe in the release archive.\n";
#undef LOAN_USAGE
#undef LOAN_DESCRIPTION
#undef LOAN_SCHEDULE_OPTIONS

void write_shown(byte_sink& errors, std::string_view argument) {
    errors.write("'");
    for (const char c : argument) {
        errors.write(shown_safely(static_cast<unsigned char>(c)).view());
    }
    errors.write("'");
}

// A refusal's line: its text before the argument shown (when it names one) and after it.
struct refusal_line {
    std::string_view before;
    bool names_argument;
    std::string_view after;
};

refusal_line refusal_of(command_line_request::kind what) {
    using kind = command_line_request::kind;
    switch (what) {
        case kind::missing_terms:
            return {"loan: too few terms, the last is ", true,
                    ": the terms are AMOUNT RATE YEARS PER_YEAR\n"};
        case kind::extra_term:
            return {"loan: unexpected argument ", true, " after the four terms\n"};
        case kind::not_a_number:
            return {"loan: ", true, " is not a number: the terms are AMOUNT RATE YEARS PER_YEAR\n"};
        case kind::csv_without_terms:
            return {"loan: --csv needs the terms AMOUNT RATE YEARS PER_YEAR\n", false, ""};
        default:
            return {"loan: unexpected argument ", true, "\n"};
    }
}

// The refusal's line, then the usage line.
void write_refusal(byte_sink& errors, const command_line_request& request) {
    const refusal_line line = refusal_of(request.what);
    errors.write(line.before);
    if (line.names_argument) {
        write_shown(errors, request.argument);
    }
    errors.write(line.after);
    errors.write(usage);
    errors.flush();
}

// A request answered by the help, the version or a refusal of `argument`.
command_line_request answer(command_line_request::kind what, std::string_view argument = {}) {
    command_line_request request;
    request.what = what;
    request.argument = argument;
    return request;
}

}  // namespace

command_line_request read_command_line(int argc, const char* const* argv,
                                       option_conventions conventions) {
    using kind = command_line_request::kind;
    const std::span<const option_form> options = conventions == option_conventions::windows
                                                     ? std::span<const option_form>(windows_options)
                                                     : std::span<const option_form>(posix_options);
    command_line_request request;
    terms& stored = request.loan.stored;
    exact_terms& exact = request.loan.exact;
    float* const places[] = {&stored.p, &stored.ir, &stored.y, &stored.m};
    exact_value* const exact_places[] = {&exact.p, &exact.ir, &exact.y, &exact.m};
    schedule_form& form = request.report.schedule;
    std::string_view last_term;
    std::string_view extra_term;
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const option_match option =
            options_ended ? option_match{} : match_option(options, argument, argv[index + 1]);
        typed_number value{};
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (option.result == option_match::outcome::matched) {
            switch (option.id) {
                case help_option:
                    return answer(kind::help);
                case version_option:
                    return answer(kind::version);
                case schedule_option:
                    form = form == schedule_form::csv ? form : schedule_form::table;
                    break;
                default:
                    form = schedule_form::csv;
                    break;
            }
            index += option.arguments_used - 1;
        } else if (read_term(argument, value)) {
            if (request.term_count < 4) {
                *places[request.term_count] = value.value;
                *exact_places[request.term_count++] = value.exact;
                last_term = argument;
            } else if (extra_term.data() == nullptr) {
                extra_term = argument;
            }
        } else {
            return answer(
                begins_with_number(argument) ? kind::not_a_number : kind::unexpected_argument,
                argument);
        }
    }
    if (extra_term.data() != nullptr) {
        request.what = kind::extra_term;
        request.argument = extra_term;
    } else if (request.term_count == 4) {
        request.what = kind::terms;
    } else if (request.term_count > 0) {
        request.what = kind::missing_terms;
        request.argument = last_term;
    } else if (form == schedule_form::csv) {
        request.what = kind::csv_without_terms;
    }
    return request;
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
    if (request.what != kind::help && request.what != kind::version) {
        // Nothing more can be done when the refusal itself cannot be written.
        write_refusal(errors, request);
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
