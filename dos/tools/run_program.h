// The test helpers' way to run another program: EXEC (int 21h AX=4B00h) with a command tail
// made of the arguments, and the program's exit status.
#pragma once

namespace loan_dos_tools {

struct [[gnu::packed]] exec_parameters {
    unsigned short environment;  // 0: a copy of this program's
    unsigned short tail_offset;
    unsigned short tail_segment;
    unsigned short fcb1_offset;
    unsigned short fcb1_segment;
    unsigned short fcb2_offset;
    unsigned short fcb2_segment;
};

inline unsigned short data_segment() {
    unsigned short segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// Runs `program` with the arguments argv[first] to argv[argc - 1], each after a blank: its exit
// status, or 255 when it cannot be run.
inline int run_program(const char* program, int argc, char** argv, int first) {
    // The command tail: its length, the arguments each after a blank, and a carriage return.
    static char tail[128];
    unsigned length = 0;
    for (int i = first; i < argc; ++i) {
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

    // EXEC keeps SS:SP for the return but not the other segment registers, which are set
    // again from SS; EBP is kept on the stack.
    unsigned ax = 0x4B00;
    bool failed = false;
    asm volatile(
        "pushl %%ebp\n\t"
        "int $0x21\n\t"
        "popl %%ebp\n\t"
        "movw %%ss, %%dx\n\t"
        "movw %%dx, %%ds\n\t"
        "movw %%dx, %%es"
        : "+a"(ax), "=@ccc"(failed)
        : "d"(program), "b"(&parameters)
        : "ecx", "esi", "edi", "memory");
    if (failed) {
        return 255;
    }
    ax = 0x4D00;  // the program's exit status
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return static_cast<int>(ax & 0xFF);
}

}  // namespace loan_dos_tools
