// loan: an interactive calculator for a bank loan repaid in equal instalments.
#include <string_view>

#include "command_line.h"
#include "dialogue.h"
#include "failure_report.h"
#include "keys/byte_order_mark.h"
#include "keys/key_echo.h"
#include "keys/scripted_key.h"
#include "platform/console.h"
#include "report/loan_report.h"

int main(int argc, char** argv) {
    loan::platform::descriptor_sink out(1);
    loan::platform::descriptor_sink errors(2);  // unbuffered, as standard error always is
    out.buffer_unless_terminal();
    const loan::command_line_request request = loan::read_command_line(argc, argv);
    if (request.what == loan::command_line_request::kind::terms) {
        loan::write_loan_report(request.loan, request.report, out, errors);
        return loan::finish_output(out, errors);
    }
    if (request.what != loan::command_line_request::kind::dialogue) {
        return loan::answer_command_line(request, out, errors);
    }
    loan::platform::make_input_blocking();
    if (loan::platform::input_is_terminal()) {
        return loan::platform::run_in_terminal_session(
            [&](loan::platform::terminal_session& session) {
                return loan::run_dialogue(
                    session.numbers(), out, errors, [&session]() { return session.read_key(); },
                    loan::input_from::terminal, request.report, session.typing_column());
            });
    }
    loan::platform::descriptor_source in(0);
    // A script may begin with a byte-order mark, which would stop every number read.
    loan::skip_byte_order_mark(in);
    // From a file or a pipe the key is the next answer in the same stream, still echoed on the
    // terminal when there is one.
    const loan::platform::echo_terminal echo;
    const auto read_key = [&]() {
        const loan::key_read key = loan::read_scripted_key(in);
        if (key.code >= 0) {
            const char byte = static_cast<char>(key.code);
            echo.write(loan::key_echo(std::string_view(&byte, 1)).view());
        }
        return key;
    };
    return loan::run_dialogue(in, out, errors, read_key, loan::input_from::script, request.report);
}
