// What compiled C++ calls beyond the C library: the handler of a call to a pure virtual
// function, which cannot happen in a correct program and ends it with status 255.
extern "C" [[noreturn]] void loan_dos_exit(int status);

extern "C" [[noreturn]] void __cxa_pure_virtual() {
    loan_dos_exit(255);
}
