#include "keys/byte_order_mark.h"

namespace loan {

void skip_byte_order_mark(std::FILE* in) {
    static constexpr int mark[] = {0xEF, 0xBB, 0xBF};
    int taken = 0;
    for (const int expected : mark) {
        const int byte = std::getc(in);
        if (byte != expected) {
            // Put back in reverse order: the byte that differs, then the start of the mark.
            // Putting back more than one byte is beyond what the C standard promises. The GNU
            // C library keeps any number; Windows' C runtime keeps them while the bytes are
            // still in its buffer, as the first bytes of a file always are, and loses the
            // start of a mark cut short only when a pipe delivered it apart from the byte
            // after it.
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
