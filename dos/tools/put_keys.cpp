// KEYS.EXE: puts keys in the BIOS keyboard buffer (int 16h AH=05h), for the program run next
// to read as if they were typed. The arguments are the keys (key_names.h), with a blank
// between two arguments. The buffer holds 15 keys; the status is 1 when a key did not fit.
#include "key_names.h"

namespace {

bool put_key(unsigned code) {
    unsigned ax = 0x0500;
    asm volatile("int $0x16" : "+a"(ax) : "c"(code) : "cc");
    return (ax & 0xFF) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1 && !put_key(0x3920)) {
            return 1;
        }
        for (const char* c = argv[i]; *c != '\0';) {
            if (!put_key(loan_dos_tools::next_key(c))) {
                return 1;
            }
        }
    }
    return 0;
}
