// Calls from the program's code segment into its far code segment (dos/loan.ld). A function of
// the far segment is reached through its entry there, and the entry through a far pointer in the
// data: the near code calls far (lcalll, which pushes CS and EIP, 4 bytes each), the entry calls
// the function near and returns far (lretl). The function takes at most two arguments, both
// pointers, in EAX and EDX (-mregparm=3), and returns nothing; no argument is on the stack, so
// the 8 bytes of the far call's return address between the caller's stack and the function's
// are nothing to either, and the registers pass through the far call and return untouched. The
// function keeps EBX, ESI, EDI, EBP, the segment registers (DS = ES = SS, the one data segment
// both segments share) and the direction flag clear, as any function does; EAX, ECX and EDX
// come back changed. Nothing else crosses: no pointer to a function of one segment is ever
// called from the other (mz_exe.py refuses a program that refers to far code other than
// through the far pointers).
#pragma once

#include <cstdint>

// A far pointer, m16:32 as the far call reads it: the offset in the far segment, then its
// segment word, which DOS relocates (mz_exe.py); 8 bytes in all.
struct loan_dos_far_pointer {
    std::uint32_t offset;
    std::uint16_t segment;
    std::uint16_t unused;
};

// In the far segment: the entry `function`_far_entry of `function`, a function of the far
// segment as above.
#define LOAN_DOS_FAR_ENTRY(function)                 \
    asm(".pushsection .text." #function              \
        "_far_entry,\"ax\",@progbits\n"              \
        ".globl " #function "_far_entry\n" #function \
        "_far_entry:\n"                              \
        "\tcalll " #function                         \
        "\n"                                         \
        "\tlretl\n"                                  \
        ".popsection")

// In the near code: `function`_far_pointer, the far pointer to the entry of `function`, its
// segment word that of the far code in the image (loan_dos_far_paragraph, from dos/loan.ld).
#define LOAN_DOS_FAR_POINTER(function)                            \
    extern "C" const loan_dos_far_pointer function##_far_pointer; \
    asm(".pushsection .data.loan_dos_far_pointer." #function      \
        ",\"aw\",@progbits\n"                                     \
        ".balign 4\n" #function                                   \
        "_far_pointer:\n"                                         \
        "\t.long " #function                                      \
        "_far_entry\n"                                            \
        "\t.word loan_dos_far_paragraph, 0\n"                     \
        ".popsection")

// Calls the function of the far segment behind `to` with `first` in EAX and `second` in EDX.
inline void loan_dos_far_call(const loan_dos_far_pointer& to, const void* first, void* second) {
    asm volatile("lcalll *%2" : "+a"(first), "+d"(second) : "m"(to) : "ecx", "cc", "memory");
}
