// RDONLY.EXE: runs a program with standard output on a file opened for reading only (the
// program itself), so that DOS refuses every write the program makes on it, and ends with the
// program's exit status (255 when it cannot be run).
//   RDONLY.EXE PROGRAM.EXE [ARGUMENT...]
namespace {

struct [[gnu::packed]] exec_parameters {
    unsigned short environment;  // 0: a copy of this program's
    unsigned short tail_offset;
    unsigned short tail_segment;
    unsigned short fcb1_offset;
    unsigned short fcb1_segment;
    unsigned short fcb2_offset;
    unsigned short fcb2_segment;
};

unsigned short data_segment() {
    unsigned short segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 255;
    }
    // The command tail: its length, the arguments each after a blank, and a carriage return.
    static char tail[128];
    unsigned length = 0;
    for (int i = 2; i < argc; ++i) {
        tail[1 + length++] = ' ';
        for (const char* c = argv[i]; *c != '\0' && length < 125; ++c) {
            tail[1 + length++] = *c;
        }
    }
    tail[0] = static_cast<char>(length);
    tail[1 + length] = '\r';
    static char empty_fcb[37];
    const unsigned short segment = data_segment();
    static exec_parameters parameters;
    parameters = {0,       static_cast<unsigned short>(reinterpret_cast<unsigned long>(tail)),
                  segment, static_cast<unsigned short>(reinterpret_cast<unsigned long>(empty_fcb)),
                  segment, static_cast<unsigned short>(reinterpret_cast<unsigned long>(empty_fcb)),
                  segment};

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

    // EXEC keeps SS:SP for the return but not the other segment registers, which are set
    // again from SS; EBP is kept on the stack.
    ax = 0x4B00;
    asm volatile(
        "pushl %%ebp\n\t"
        "int $0x21\n\t"
        "popl %%ebp\n\t"
        "movw %%ss, %%dx\n\t"
        "movw %%dx, %%ds\n\t"
        "movw %%dx, %%es"
        : "+a"(ax), "=@ccc"(failed)
        : "d"(argv[1]), "b"(&parameters)
        : "ecx", "esi", "edi", "memory");
    if (failed) {
        return 255;
    }
    ax = 0x4D00;  // the program's exit status
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return static_cast<int>(ax & 0xFF);
}
