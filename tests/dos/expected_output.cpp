// expected_output: the files the MS-DOS tests compare with, written by the host from the tests'
// own tables and texts, each line end as CR LF as DOS writes it.
//   expected_output worked SCRIPT OUTPUT   the worked loans as one script, and its output
//   expected_output help OUTPUT            the help (DOS takes /? as Windows does)
//   expected_output version OUTPUT         the version line
//   expected_output console-typed OUTPUT   what the console shows for the keys of the first
//   expected_output console-edited OUTPUT  and the second console test (the program's output
//                                          with the echo of each key)
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "support/command_line_text.h"
#include "support/dialogue_text.h"
#include "support/worked_loans.h"

namespace {

bool write_file(const char* name, const std::string& text) {
    std::ofstream file(name, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// The first console test: the worked loan row6's terms typed at the prompts, each with
// Enter, and n.
std::string console_typed() {
    const worked::loan_case& c = worked::loans[5];
    return with_cr_lf(titles + "\n" + amount_prompt) + "1000\r\n" + rate_prompt + "10\r\n" +
           years_prompt + "1\r\n" + payments_prompt + "1\r\n" +
           with_cr_lf(report(c.payment, c.interest, c.total) + continue_prompt) + "n";
}

// The second: 7 cancelled with Escape, 9 erased with Backspace, 10000 and Ctrl-Z, which ends
// the input so that the other terms keep their start values (the first worked loan's), and
// Ctrl-C as the answer, echoed in caret notation.
std::string console_edited() {
    const worked::loan_case& c = worked::loans[0];
    return with_cr_lf(titles + "\n" + amount_prompt) + "7\b \b9\b \b10000^Z\r\n" + rate_prompt +
           years_prompt + payments_prompt +
           with_cr_lf(report(c.payment, c.interest, c.total) + continue_prompt) + "^C";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "worked" && argc == 4) {
        std::string script;
        std::string expected = titles;
        for (const worked::loan_case& c : worked::loans) {
            script += std::string(script.empty() ? "" : "y\n") + c.typed + "\n";
            expected += cycle(c.payment, c.interest, c.total);
        }
        script += "n\n";
        return write_file(argv[2], script) && write_file(argv[3], with_cr_lf(expected)) ? 0 : 1;
    }
    if (what == "help" && argc == 3) {
        return write_file(argv[2], with_cr_lf(dos_help)) ? 0 : 1;
    }
    if (what == "version" && argc == 3) {
        return write_file(argv[2], with_cr_lf(version_line)) ? 0 : 1;
    }
    if (what == "console-typed" && argc == 3) {
        return write_file(argv[2], console_typed()) ? 0 : 1;
    }
    if (what == "console-edited" && argc == 3) {
        return write_file(argv[2], console_edited()) ? 0 : 1;
    }
    std::fputs(
        "usage: expected_output worked SCRIPT OUTPUT | help | version | console-typed |\n"
        "       console-edited OUTPUT\n",
        stderr);
    return 2;
}
