// FEED.EXE: runs a program with the keys of a file waiting in the BIOS keyboard buffer, as if
// typed ahead, more of them than the BIOS's buffer of 15 holds: for the program's run the
// buffer is one in this program's data, with room for 255 keys, and afterwards the BIOS's own
// again, empty. The file holds the keys in the notation of key_names.h; its line ends are no
// keys. Ends with the program's exit status, or 255 when the file cannot be read, its keys do
// not fit or the program cannot be run.
//   FEED.EXE KEYFILE PROGRAM.EXE [ARGUMENT...]
#include "key_names.h"
#include "run_program.h"

namespace {

constexpr unsigned room = 256;  // one place stays empty: the head and the tail never meet
unsigned short keys[room];
char text[4 * room];

// The BIOS keyboard buffer, as offsets in segment 40h: its start and end, the head (the next
// key to read) and the tail (where the next key goes).
constexpr unsigned bios_start = 0x1E;
constexpr unsigned bios_end = 0x3E;

void set_buffer(unsigned start, unsigned end, unsigned tail) {
    asm volatile(
        "cli\n\t"
        "movw $0x40, %%ax\n\t"
        "movw %%ax, %%fs\n\t"
        "movw %w0, %%fs:0x80\n\t"
        "movw %w1, %%fs:0x82\n\t"
        "movw %w0, %%fs:0x1A\n\t"
        "movw %w2, %%fs:0x1C\n\t"
        "sti"
        :
        : "r"(start), "r"(end), "r"(tail)
        : "ax", "memory");
}

// The file's bytes in `text`: their count, or -1.
int read_file(const char* name) {
    unsigned ax = 0x3D00;
    bool failed = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
    if (failed) {
        return -1;
    }
    const unsigned handle = ax & 0xFFFF;
    ax = 0x3F00;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(failed)
                 : "b"(handle), "c"(sizeof text - 1), "d"(text)
                 : "memory");
    const int count = failed ? -1 : static_cast<int>(ax & 0xFFFF);
    unsigned close = 0x3E00;
    asm volatile("int $0x21" : "+a"(close) : "b"(handle) : "cc");
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 255;
    }
    const int size = read_file(argv[1]);
    if (size < 0) {
        return 255;
    }
    text[size] = '\0';
    unsigned count = 0;
    for (const char* c = text; *c != '\0';) {
        if (*c == '\r' || *c == '\n') {
            ++c;
            continue;
        }
        if (count == room - 1) {
            return 255;
        }
        keys[count++] = static_cast<unsigned short>(loan_dos_tools::next_key(c));
    }
    // The buffer's offset in segment 40h, which must hold it whole.
    const unsigned long linear = loan_dos_tools::data_segment() * 16UL +
                                 static_cast<unsigned short>(reinterpret_cast<unsigned long>(keys));
    if (linear < 0x400 || linear - 0x400 + sizeof keys > 0xFFFF) {
        return 255;
    }
    const auto start = static_cast<unsigned>(linear - 0x400);
    set_buffer(start, start + sizeof keys, start + 2 * count);
    const int status = loan_dos_tools::run_program(argv[2], argc, argv, 3);
    set_buffer(bios_start, bios_end, bios_start);
    return status;
}
