// The MS-DOS services the console uses (int 21h), and the BIOS's for the cursor (int 10h), each
// a plain function; failures come back as errno values.
#pragma once

#include <cstddef>

namespace loan::platform::dos {

// The bytes a handle read or write moved, and the errno value of a failure (0 for none).
struct transfer {
    std::size_t count;
    int error;
};

// Reads at most `room` bytes (AH=3Fh); a count of 0 with no error is the end of a file.
transfer read_handle(int handle, char* into, std::size_t room);

// Writes the bytes (AH=40h). Fewer bytes written than given, with no error from DOS, is a full
// disk: ENOSPC.
transfer write_handle(int handle, const char* bytes, std::size_t size);

// The device information word of a handle (IOCTL AX=4400h), or -1 when the handle is not open.
int device_information(int handle);

// Bits of the device information word.
inline constexpr int is_device = 0x80;
inline constexpr int is_console_input = 0x01;
inline constexpr int is_console_output = 0x02;

// Opens the console device CON for writing (AX=3D01h): its handle, or -1.
int open_console_output();
void close_handle(int handle);

// Waits for one key from the console, without echo and without DOS's Ctrl-C check (AH=07h):
// Ctrl-C is the code 3. A key without a character gives 0 first, then its scan code.
unsigned char console_key_raw();

// The cursor on the text screen (of the page shown), and how many columns a row has.
struct cursor_place {
    unsigned row;
    unsigned column;
    unsigned columns;
};
cursor_place cursor();
// Sets the cursor on the page shown.
void move_cursor(unsigned row, unsigned column);

// The exit status of a run that Ctrl-C ended.
inline constexpr int interrupted_status = 130;

// Ends the program at once with `status` (AH=4Ch); nothing held in a buffer is written.
[[noreturn]] void end_program(int status);

// From now on, a Ctrl-C or Ctrl-Break that DOS itself finds during a call (int 23h) ends the
// program with interrupted_status, as end_program does, instead of going to the handler the
// program was started with (under DOSBox, the shell's). DOS puts that handler back at the end.
void end_program_on_break();

// Calls end_program_on_break when made: the first member of a DOS terminal session.
struct break_ends_program {
    break_ends_program() { end_program_on_break(); }
};

}  // namespace loan::platform::dos
