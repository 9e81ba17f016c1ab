#include "keys/byte_order_mark.h"

namespace loan {

void skip_byte_order_mark(std::FILE* in) {
    static constexpr int mark[] = {0xEF, 0xBB, 0xBF};
    int taken = 0;
    for (const int expected : mark) {
        const int byte = std::getc(in);
        if (byte != expected) {
            // Put back in reverse order: the byte that differs, then the start of the mark.
            // Putting back more than one byte is beyond what the C standard promises, yet the
            // C libraries this program is built with keep them (the tests check it); the bytes
            // put back are the very bytes just read, which the stream still holds.
            if (byte != EOF) {
                std::ungetc(byte, in);
            }
            for (int i = taken - 1; i >= 0; --i) {
                std::ungetc(mark[i], in);
            }
            return;
        }
        ++taken;
    }
}

}  // namespace loan
