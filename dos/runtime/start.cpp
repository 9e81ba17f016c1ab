// The start of an MS-DOS program: the processor checked, the segments set up, the zeroed data
// cleared, the static constructors run, the command line taken from the program segment prefix
// and split into arguments, main called and its status returned to DOS.
#include <cstddef>

extern "C" {
extern char loan_dos_bss_start[];
extern char loan_dos_bss_end[];
using constructor = void (*)();
extern constructor loan_dos_init_start[];
extern constructor loan_dos_init_end[];
// Called by the entry below with its argument pushed on the stack, whatever the build passes
// in registers (-mregparm).
[[noreturn]] [[gnu::regparm(0)]] void loan_dos_run(unsigned psp_segment);
}

int main(int argc, char** argv);

// DOS starts the program with CS at the code segment, SS:SP at the top of the data segment (as
// the header asks) and DS = ES = the program segment prefix. First, in instructions an 8086
// has, the processor is found to be a 386 or later: bits 12 to 15 of FLAGS are always set on an
// 8086 or 80186 and always clear on a 286 in real mode, while a 386 keeps what is written there.
// An older processor gets the line below on standard error and exit status 3, before any 386
// instruction. Then: the code addresses through 32-bit registers, so the top half of ESP is
// cleared, and DS and ES are set to the data segment.
asm(R"(
    .section .text.loan_dos_start,"ax",@progbits
    .globl loan_dos_start
    .code16
loan_dos_start:
    pushf
    popw %dx
    movw %dx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je loan_dos_before_386
    movw %dx, %ax
    orw $0xF000, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    pushw %dx
    popf
    testw $0xF000, %ax
    jnz loan_dos_has_386
loan_dos_before_386:
    pushw %cs
    popw %ds
    movw $0x4000, %ax
    movw $2, %bx
    movw $loan_dos_before_386_text_end - loan_dos_before_386_text, %cx
    movw $loan_dos_before_386_text, %dx
    int $0x21
    movw $0x4C03, %ax
    int $0x21
loan_dos_before_386_text:
    .ascii "loan: this program needs a 386 or later processor\r\n"
loan_dos_before_386_text_end:
    .code16gcc
loan_dos_has_386:
    movw %es, %bx
    movw %ss, %ax
    movw %ax, %ds
    movw %ax, %es
    movzwl %sp, %esp
    cld
    movw $loan_dos_bss_start, %di
    movw $loan_dos_bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    movzwl %bx, %ebx
    pushl %ebx
    calll loan_dos_run
)");

namespace {

constexpr std::size_t tail_size = 128;
constexpr int most_arguments = 64;

// The command tail at PSP:80h: its length, then the text up to a carriage return.
void copy_command_tail(unsigned psp_segment, char (&tail)[tail_size]) {
    unsigned length = 0;
    asm volatile("movw %w1, %%fs\n\tmovzbl %%fs:0x80, %0" : "=r"(length) : "r"(psp_segment));
    if (length > tail_size - 2) {
        length = tail_size - 2;
    }
    for (unsigned i = 0; i < length; ++i) {
        unsigned char byte;
        asm volatile("movb %%fs:0x81(%1), %0" : "=q"(byte) : "r"(i));
        if (byte == '\r') {
            length = i;
            break;
        }
        tail[i] = static_cast<char>(byte);
    }
    tail[length] = '\0';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Splits the tail at blanks and tabs, in place.
int split_arguments(char* tail, char** argv) {
    static char program_name[] = "LOAN";
    int argc = 0;
    argv[argc++] = program_name;
    while (*tail != '\0' && argc < most_arguments) {
        while (is_blank(*tail)) {
            *tail++ = '\0';
        }
        if (*tail == '\0') {
            break;
        }
        argv[argc++] = tail;
        while (*tail != '\0' && !is_blank(*tail)) {
            ++tail;
        }
    }
    argv[argc] = nullptr;
    return argc;
}

}  // namespace

extern "C" [[noreturn]] void loan_dos_exit(int status) {
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

extern "C" [[gnu::regparm(0)]] void loan_dos_run(unsigned psp_segment) {
    for (constructor* c = loan_dos_init_start; c != loan_dos_init_end; ++c) {
        (*c)();
    }
    char tail[tail_size];
    copy_command_tail(psp_segment, tail);
    char* argv[most_arguments + 1];
    const int argc = split_arguments(tail, argv);
    loan_dos_exit(main(argc, argv));
}
