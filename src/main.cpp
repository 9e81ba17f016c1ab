// loan: an interactive calculator for a bank loan repaid in equal instalments.
#include <cstdio>

#include "dialogue.h"
#include "platform/console.h"

int main() {
    loan::platform::set_console_buffering(stdout, 1);
    return loan::run_dialogue(stdin, stdout, stderr, loan::platform::read_key_with_echo);
}
