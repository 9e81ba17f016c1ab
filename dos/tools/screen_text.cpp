// SCREEN.EXE: writes the text screen (80 x 25 at segment B800h) on standard output, a line
// for each row without its trailing blanks, each line ended by CR LF, and then the cursor's
// row and column (counted from 0) as "cursor ROW COLUMN".
namespace {

constexpr int columns = 80;
constexpr int rows = 25;

unsigned char screen_byte(unsigned offset) {
    unsigned char byte;
    asm volatile("movw $0xB800, %%ax\n\tmovw %%ax, %%fs\n\tmovb %%fs:(%1), %0"
                 : "=q"(byte)
                 : "r"(offset)
                 : "ax");
    return byte;
}

void write_out(const char* text, unsigned size) {
    unsigned ax = 0x4000;
    asm volatile("int $0x21" : "+a"(ax) : "b"(1), "c"(size), "d"(text) : "memory", "cc");
}

// The cursor of page 0, from the BIOS: row in the high byte, column in the low.
unsigned cursor() {
    unsigned ax = 0x0300;
    unsigned dx = 0;
    asm volatile("int $0x10" : "+a"(ax), "=d"(dx) : "b"(0) : "cx", "cc");
    return dx & 0xFFFF;
}

void append_number(char* line, unsigned& size, unsigned value) {
    char digits[4];
    unsigned count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count != 0) {
        line[size++] = digits[--count];
    }
}

}  // namespace

int main() {
    char line[columns + 2];
    for (int row = 0; row < rows; ++row) {
        unsigned size = 0;
        for (int column = 0; column < columns; ++column) {
            const unsigned char c =
                screen_byte(static_cast<unsigned>((row * columns + column) * 2));
            line[size++] = static_cast<char>(c);
        }
        while (size != 0 && line[size - 1] == ' ') {
            --size;
        }
        line[size++] = '\r';
        line[size++] = '\n';
        write_out(line, size);
    }
    const unsigned position = cursor();
    char text[24] = "cursor ";
    unsigned size = 7;
    append_number(text, size, position >> 8);
    text[size++] = ' ';
    append_number(text, size, position & 0xFF);
    text[size++] = '\r';
    text[size++] = '\n';
    write_out(text, size);
    return 0;
}
