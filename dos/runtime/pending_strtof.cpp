// TEMPORARY, until the number reader converts every decimal text itself: strtof, which the
// reader calls only for a number of more than 19 significant digits or far outside the usual
// exponents. This runtime has no exact conversion, and an inexact one would print figures that
// differ from every other host's, so the program stops instead, with a line on standard error
// and status 1. The archive member is linked only while something still calls strtof.
#include <cstdlib>

extern "C" [[noreturn]] void loan_dos_exit(int status);

extern "C" float strtof(const char*, char**) noexcept {
    static const char line[] = "loan: this build cannot read a number of that many digits\r\n";
    unsigned ax = 0x4000;
    asm volatile("int $0x21" : "+a"(ax) : "b"(2), "c"(sizeof line - 1), "d"(line) : "memory", "cc");
    loan_dos_exit(1);
}
