// KEYS.EXE: puts keys in the BIOS keyboard buffer (int 16h AH=05h), for the program run next
// to read as if they were typed. The arguments are the keys, with a blank between two
// arguments; a backslash starts a named key: \r Enter, \b Backspace, \e Escape, \c Ctrl-C,
// \z Ctrl-Z, \f F1, \\ a backslash. The buffer holds 15 keys; the status is 1 when a key did not
// fit.
namespace {

// The scan code and character of each key, as the keyboard gives them.
unsigned key_code(char c) {
    return static_cast<unsigned char>(c);
}

unsigned named_key(char name) {
    switch (name) {
        case 'r':
            return 0x1C0D;
        case 'b':
            return 0x0E08;
        case 'e':
            return 0x011B;
        case 'c':
            return 0x2E03;
        case 'z':
            return 0x2C1A;
        case 'f':
            return 0x3B00;
        default:
            return key_code(name);
    }
}

bool put_key(unsigned code) {
    unsigned ax = 0x0500;
    asm volatile("int $0x16" : "+a"(ax) : "c"(code) : "cc");
    return (ax & 0xFF) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1 && !put_key(0x3920)) {
            return 1;
        }
        for (const char* c = argv[i]; *c != '\0'; ++c) {
            const unsigned code = *c == '\\' && c[1] != '\0' ? named_key(*++c) : key_code(*c);
            if (!put_key(code)) {
                return 1;
            }
        }
    }
    return 0;
}
