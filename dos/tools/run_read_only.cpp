// RDONLY.EXE: runs a program with standard output on a file opened for reading only (the
// program itself), so that DOS refuses every write the program makes on it, and ends with the
// program's exit status (255 when it cannot be run).
//   RDONLY.EXE PROGRAM.EXE [ARGUMENT...]
#include "run_program.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return 255;
    }
    // Standard output made a duplicate of a handle opened for reading.
    unsigned ax = 0x3D00;
    bool failed = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(argv[1]) : "memory");
    if (failed) {
        return 255;
    }
    const unsigned reading = ax & 0xFFFF;
    ax = 0x4600;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(reading), "c"(1));
    if (failed) {
        return 255;
    }

    return loan_dos_tools::run_program(argv[1], argc, argv, 2);
}
