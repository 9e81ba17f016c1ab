#include "platform/dos/dos_calls.h"

#include <cerrno>

namespace loan::platform::dos {
namespace {

// DOS's error codes as errno values.
int errno_of(unsigned dos_error) {
    switch (dos_error) {
        case 0x02:  // file not found
        case 0x03:  // path not found
            return ENOENT;
        case 0x04:  // too many open files
            return EMFILE;
        case 0x05:  // access denied
            return EACCES;
        case 0x06:  // invalid handle
            return EBADF;
        case 0x08:  // insufficient memory
            return ENOMEM;
        case 0x27:  // insufficient disk space
            return ENOSPC;
        default:  // write protect, drive not ready, read or write fault, general failure...
            return EIO;
    }
}

// A read (AH=3Fh) or write (AH=40h) of `size` bytes at `buffer` on a handle.
transfer move_bytes(unsigned function, int handle, const char* buffer, std::size_t size) {
    unsigned ax = function << 8;
    bool failed = false;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(failed)
                 : "b"(handle), "c"(size), "d"(buffer)
                 : "memory");
    ax &= 0xFFFF;
    return failed ? transfer{0, errno_of(ax)} : transfer{ax, 0};
}

}  // namespace

transfer read_handle(int handle, char* into, std::size_t room) {
    return move_bytes(0x3F, handle, into, room);
}

transfer write_handle(int handle, const char* bytes, std::size_t size) {
    const transfer written = move_bytes(0x40, handle, bytes, size);
    if (written.error == 0 && written.count < size) {
        return {written.count, ENOSPC};
    }
    return written;
}

int device_information(int handle) {
    unsigned ax = 0x4400;
    unsigned dx = 0;
    bool failed = false;
    asm volatile("int $0x21" : "+a"(ax), "=d"(dx), "=@ccc"(failed) : "b"(handle));
    return failed ? -1 : static_cast<int>(dx & 0xFFFF);
}

int open_console_output() {
    static const char name[] = "CON";
    unsigned ax = 0x3D01;
    bool failed = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
    return failed ? -1 : static_cast<int>(ax & 0xFFFF);
}

void close_handle(int handle) {
    unsigned ax = 0x3E00;
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle) : "cc");
}

unsigned char console_key_raw() {
    unsigned ax = 0x0700;
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return static_cast<unsigned char>(ax);
}

namespace {

// The page shown (BH) and the columns of a row (AH), from the video mode (AH=0Fh).
unsigned video_state() {
    unsigned ax = 0x0F00;
    unsigned bx = 0;
    asm volatile("int $0x10" : "+a"(ax), "+b"(bx) : : "cc");
    return (bx & 0xFF00) | ((ax >> 8) & 0xFF);
}

}  // namespace

cursor_place cursor() {
    const unsigned state = video_state();
    unsigned ax = 0x0300;
    unsigned cx = 0;
    unsigned dx = 0;
    asm volatile("int $0x10" : "+a"(ax), "=c"(cx), "=d"(dx) : "b"(state & 0xFF00) : "cc");
    return {(dx >> 8) & 0xFF, dx & 0xFF, state & 0xFF};
}

void move_cursor(unsigned row, unsigned column) {
    const unsigned state = video_state();
    unsigned ax = 0x0200;
    asm volatile("int $0x10"
                 : "+a"(ax)
                 : "b"(state & 0xFF00), "d"(((row & 0xFF) << 8) | (column & 0xFF))
                 : "cc");
}

void end_program(int status) {
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)) : "memory");
    __builtin_unreachable();
}

// The handler DOS calls on Ctrl-C, on DOS's own stack and with the registers of the
// interrupted call: it ends the program, which is safe there.
static_assert(interrupted_status == 0x82, "the break handler ends with AX = 4C82h");
asm(R"(
    .pushsection .text.loan_dos_break_handler,"ax",@progbits
loan_dos_break_handler:
    movw $0x4C82, %ax
    int $0x21
    .popsection
)");

void end_program_on_break() {
    // Set the vector (AH=25h) to CS:handler.
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%cs\n\t"
        "popw %%ds\n\t"
        "movw $loan_dos_break_handler, %%dx\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"(0x2523)
        : "dx", "memory");
}

}  // namespace loan::platform::dos
