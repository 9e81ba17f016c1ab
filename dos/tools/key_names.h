// The keys of the test helpers' notation, as the keyboard puts them in the BIOS buffer (scan
// code and character): a character stands for itself, and a backslash starts a named key:
// \r Enter, \b Backspace, \e Escape, \c Ctrl-C, \z Ctrl-Z, \f F1, \\ a backslash.
#pragma once

namespace loan_dos_tools {

inline unsigned key_code(char c) {
    return static_cast<unsigned char>(c);
}

inline unsigned named_key(char name) {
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

// The key at `text`, which it moves past.
inline unsigned next_key(const char*& text) {
    if (*text == '\\' && text[1] != '\0') {
        ++text;
        return named_key(*text++);
    }
    return key_code(*text++);
}

}  // namespace loan_dos_tools
