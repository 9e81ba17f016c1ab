#include "command_line.h"

#include "arithmetic/decimal_thousandths.h"
#include "failure_report.h"
#include "option_matcher.h"
#include "term_argument.h"

namespace loan {
namespace {

constexpr int success_status = 0;
constexpr int usage_status = 2;

// The options, each host's table: Windows and MS-DOS add /? for the help.
enum option_id {
    help_option,
    version_option,
    schedule_option,
    csv_option,
    yearly_option,
    extra_option,
    payment_option,
};
// The options, the same on every host: Windows and MS-DOS take their switches too, and /? for
// the help.
constexpr option_form options[] = {
    {help_option, "-h", "--help", "/?", false},
    {version_option, "-V", "--version", "/V", false},
    {schedule_option, "-s", "--schedule", "/S", false},
    {csv_option, "", "--csv", "/CSV", false},
    {yearly_option, "-y", "--yearly", "/Y", false},
    {extra_option, "", "--extra", "/EXTRA", true},
    {payment_option, "", "--payment", "/PAYMENT", true},
};

// The help, each host's form whole: the usage line, the description, the options and where the
// manual is.
#define LOAN_USAGE                                           \
    "Usage: loan [OPTION]... [AMOUNT RATE YEARS PER_YEAR]\n" \
    "       loan --payment PAYMENT [OPTION]... AMOUNT RATE PER_YEAR\n"
#define LOAN_SWITCH_USAGE                                     \
    "Usage: loan [/SWITCH]... [AMOUNT RATE YEARS PER_YEAR]\n" \
    "       loan /PAYMENT:PAYMENT [/SWITCH]... AMOUNT RATE PER_YEAR\n"
#define LOAN_WHAT_IT_DOES                                                               \
    "Calculates the equal payments of a bank loan: asks for the amount borrowed, the\n" \
    "yearly interest rate in percent, the number of years and the number of payments\n" \
    "each year, prints each payment, the total interest and the total paid, and asks\n" \
    "whether to go on (y/n).\n"
#define LOAN_DESCRIPTION                                                               \
    LOAN_WHAT_IT_DOES                                                                  \
    "The terms and the answers are read from standard input: typed at the terminal,\n" \
    "or from a file or a pipe, as in\n"                                                \
    "  echo 10000 8 10 12 n | loan\n"                                                  \
    "Given the four terms as arguments, it prints the report of that loan alone:\n"    \
    "  loan 10000 8 10 12\n"                                                           \
    "\n"
#define LOAN_DOS_DESCRIPTION                                                            \
    LOAN_WHAT_IT_DOES                                                                   \
    "The terms and the answers are typed at the keyboard, or read from a file by DOS\n" \
    "redirection, the output going to another file if wanted, as in\n"                  \
    "  LOAN < ANSWERS.TXT > OUT.TXT\n"                                                  \
    "Given the four terms as arguments, it prints the report of that loan alone:\n"     \
    "  LOAN 10000 8 10 12\n"                                                            \
    "\n"
#define LOAN_SCHEDULE_OPTIONS                                                          \
    "  -s, --schedule  after each report, the schedule: each period's payment,\n"      \
    "                  interest and principal, the balance after it, and the totals\n" \
    "      --csv       with the terms: the schedule alone, as CSV\n"                   \
    "  -y, --yearly    the schedule by years, in place of the one by periods\n"        \
    "      --extra AMOUNT[@PERIOD]\n"                                                  \
    "                  AMOUNT more toward the principal in every period, or in\n"      \
    "                  PERIOD alone (the first is 1); repeated, the amounts add up;\n" \
    "                  the report then says what they change\n"                        \
    "      --payment PAYMENT\n"                                                        \
    "                  with the terms AMOUNT RATE PER_YEAR: the term of a loan paid\n" \
    "                  PAYMENT each period\n"
#define LOAN_SWITCHES                                                              \
    "Switches, in any case, each also as its - or -- option:\n"                    \
    "  /S          after each report, the schedule: each period's payment,\n"      \
    "              interest and principal, the balance after it, and the totals\n" \
    "              (-s, --schedule)\n"                                             \
    "  /CSV        with the terms: the schedule alone, as CSV (--csv)\n"           \
    "  /Y          the schedule by years, in place of the one by periods\n"        \
    "              (-y, --yearly)\n"                                               \
    "  /EXTRA:AMOUNT[@PERIOD]\n"                                                   \
    "              AMOUNT more toward the principal in every period, or in\n"      \
    "              PERIOD alone (the first is 1); repeated, the amounts add up;\n" \
    "              the report then says what they change (--extra)\n"              \
    "  /PAYMENT:PAYMENT\n"                                                         \
    "              with the terms AMOUNT RATE PER_YEAR: the term of a loan paid\n" \
    "              PAYMENT each period (--payment)\n"                              \
    "  /?          print this help and exit (-h, --help)\n"                        \
    "  /V          print the version and exit (-V, --version)\n"                   \
    "Switches may be joined, as in /S/Y, and a value follows its switch after a\n" \
    "colon or as the next argument: /EXTRA:100 or /EXTRA 100.\n"                   \
    "\n"

constexpr std::string_view posix_usage = LOAN_USAGE;
constexpr std::string_view switch_usage = LOAN_SWITCH_USAGE;
constexpr std::string_view posix_help =
    LOAN_USAGE LOAN_DESCRIPTION "Options:\n" LOAN_SCHEDULE_OPTIONS
                                "  -h, --help      print this help and exit\n"
                                "  -V, --version   print the version and exit\n"
                                "\n"
                                "The manual: man loan\n";
constexpr std::string_view windows_help = LOAN_SWITCH_USAGE LOAN_DESCRIPTION LOAN_SWITCHES
    "The manual is loan.txt, beside loan.exe in the release archive.\n";
constexpr std::string_view dos_help = LOAN_SWITCH_USAGE LOAN_DOS_DESCRIPTION LOAN_SWITCHES
    "The manual is LOAN.TXT, beside LOAN.EXE.\n";
#undef LOAN_USAGE
#undef LOAN_SWITCH_USAGE
#undef LOAN_WHAT_IT_DOES
#undef LOAN_DESCRIPTION
#undef LOAN_DOS_DESCRIPTION
#undef LOAN_SCHEDULE_OPTIONS
#undef LOAN_SWITCHES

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
        case kind::missing_value:
            return {"loan: ", true, " needs a value\n"};
        case kind::not_an_extra:
            return {"loan: ", true,
                    " is not an extra payment: AMOUNT or AMOUNT@PERIOD, AMOUNT from 0 to below "
                    "10^15, PERIOD from 1 to 100000\n"};
        case kind::extras_too_large:
            return {"loan: with ", true, " the extra payments of a period reach 10^15\n"};
        case kind::too_many_extras:
            return {"loan: with ", true,
                    " more than 64 periods have an extra payment of their own\n"};
        case kind::not_a_payment:
            return {"loan: ", true, " is not a payment: AMOUNT from 0 to below 10^15\n"};
        case kind::payment_twice:
            return {"loan: --payment is given twice, the second time as ", true, "\n"};
        case kind::missing_payment_terms:
            return {"loan: too few terms, the last is ", true,
                    ": with --payment the terms are AMOUNT RATE PER_YEAR\n"};
        case kind::extra_payment_term:
            return {"loan: unexpected argument ", true, " after the three terms of --payment\n"};
        case kind::payment_without_terms:
            return {"loan: --payment needs the terms AMOUNT RATE PER_YEAR\n", false, ""};
        default:
            return {"loan: unexpected argument ", true, "\n"};
    }
}

// The refusal's line, then the usage lines.
void write_refusal(byte_sink& errors, const command_line_request& request,
                   option_conventions conventions) {
    const refusal_line line = refusal_of(request.what);
    errors.write(line.before);
    if (line.names_argument) {
        write_shown(errors, request.argument);
    }
    errors.write(line.after);
    errors.write(conventions == option_conventions::posix ? posix_usage : switch_usage);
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

namespace {

using kind = command_line_request::kind;

// The value of --extra: AMOUNT or AMOUNT@PERIOD, added to the request; the refusal's kind, or
// dialogue for none.
kind add_extra_value(std::string_view value, report_request& report) {
    std::size_t at = 0;
    while (at < value.size() && value[at] != '@') {
        ++at;
    }
    std::int32_t period = 0;
    std::int64_t amount = 0;
    if (!read_thousandths({value.data(), at}, schedule_figure_limit, amount) ||
        (at < value.size() && !read_count({value.data() + at + 1, value.size() - at - 1},
                                          schedule_max_periods, period))) {
        return kind::not_an_extra;
    }
    switch (add_extra(report, period, amount)) {
        case extra_added::too_large:
            return kind::extras_too_large;
        case extra_added::too_many:
            return kind::too_many_extras;
        case extra_added::added:
            break;
    }
    return kind::dialogue;
}

// An option matched in the table, applied to the request: the refusal's kind, or dialogue for
// none (help and version answer at once).
kind apply_option(const option_match& option, command_line_request& request) {
    report_request& report = request.report;
    switch (option.id) {
        case help_option:
            return kind::help;
        case version_option:
            return kind::version;
        case schedule_option:
            report.schedule =
                report.schedule == schedule_form::csv ? report.schedule : schedule_form::table;
            return kind::dialogue;
        case csv_option:
            report.schedule = schedule_form::csv;
            return kind::dialogue;
        case yearly_option:
            report.grouping = schedule_grouping::years;
            return kind::dialogue;
        case extra_option:
            return add_extra_value(option.value, report);
        default:
            if (report.by_payment) {
                return kind::payment_twice;
            }
            report.by_payment = true;
            return read_thousandths(option.value, schedule_figure_limit, report.payment)
                       ? kind::dialogue
                       : kind::not_a_payment;
    }
}

// What an argument held: no option (a term, perhaps), options taken, or a refusal, which is
// then the request.
enum class taken { nothing, options, refusal };

// The options in `argument`, applied to `request`: one, or with `switches` the switches joined
// in it as in /S/Y, the last of which may take `next` as its value (`used` is then 2). Joined
// switches of which one is not an option are refused whole.
taken take_options(std::string_view argument, const char* next, bool switches,
                   command_line_request& request, int& used) {
    std::string_view rest = argument;
    bool any = false;
    while (!rest.empty()) {
        std::string_view more;
        const std::string_view piece = switches ? first_switch(rest, more) : rest;
        const option_match option =
            match_option(options, piece, more.empty() ? next : nullptr, switches);
        kind refused = kind::dialogue;
        if (option.result == option_match::outcome::not_an_option) {
            if (!any && more.empty()) {
                return taken::nothing;
            }
            request = answer(kind::unexpected_argument, argument);
            return taken::refusal;
        }
        if (option.result == option_match::outcome::missing_value) {
            request = answer(kind::missing_value, piece);
            return taken::refusal;
        }
        refused = apply_option(option, request);
        if (refused != kind::dialogue) {
            // The help or the version, or the value refused.
            const bool answers = refused == kind::help || refused == kind::version;
            request = answer(refused, answers ? std::string_view() : option.value);
            return taken::refusal;
        }
        used = option.arguments_used;
        any = true;
        rest = more;
    }
    return any ? taken::options : taken::nothing;
}

}  // namespace

command_line_request read_command_line(int argc, const char* const* argv,
                                       option_conventions conventions) {
    command_line_request request;
    // Up to one more term than there may be, and where each was given.
    typed_number terms[5] = {};
    std::string_view texts[5];
    bool options_ended = false;
    const bool switches = conventions != option_conventions::posix;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        typed_number value{};
        int used = 1;
        const taken options_taken =
            options_ended ? taken::nothing
                          : take_options(argument, argv[index + 1], switches, request, used);
        if (options_taken == taken::refusal) {
            return request;
        }
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (options_taken == taken::options) {
            index += used - 1;
        } else if (read_term(argument, value)) {
            if (request.term_count < 5) {
                terms[request.term_count] = value;
                texts[request.term_count] = argument;
            }
            request.term_count += request.term_count < 5 ? 1 : 0;
        } else {
            return answer(
                begins_with_number(argument) ? kind::not_a_number : kind::unexpected_argument,
                argument);
        }
    }
    report_request& report = request.report;
    if (report.grouping == schedule_grouping::years && report.schedule == schedule_form::none) {
        report.schedule = schedule_form::table;  // the schedule by years is a schedule
    }
    const int wanted = report.by_payment ? 3 : 4;
    if (request.term_count > wanted) {
        request.what = report.by_payment ? kind::extra_payment_term : kind::extra_term;
        request.argument = texts[wanted];
    } else if (request.term_count == wanted) {
        request.what = kind::terms;
        // With --payment the terms are AMOUNT RATE PER_YEAR; YEARS stays 0.
        typed_number* const places[] = {
            &terms[0], &terms[1], report.by_payment ? nullptr : &terms[2], &terms[wanted - 1]};
        float* const stored[] = {&request.loan.stored.p, &request.loan.stored.ir,
                                 &request.loan.stored.y, &request.loan.stored.m};
        exact_value* const exact[] = {&request.loan.exact.p, &request.loan.exact.ir,
                                      &request.loan.exact.y, &request.loan.exact.m};
        for (int i = 0; i < 4; ++i) {
            if (places[i] != nullptr) {
                *stored[i] = places[i]->value;
                *exact[i] = places[i]->exact;
            }
        }
    } else if (request.term_count > 0) {
        request.what = report.by_payment ? kind::missing_payment_terms : kind::missing_terms;
        request.argument = texts[request.term_count - 1];
    } else if (report.by_payment) {
        request.what = kind::payment_without_terms;
    } else if (report.schedule == schedule_form::csv) {
        request.what = kind::csv_without_terms;
    }
    return request;
}

std::string_view help_text(option_conventions conventions) {
    switch (conventions) {
        case option_conventions::windows:
            return windows_help;
        case option_conventions::dos:
            return dos_help;
        case option_conventions::posix:
            break;
    }
    return posix_help;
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
        write_refusal(errors, request, conventions);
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
