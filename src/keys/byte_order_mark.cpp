#include "keys/byte_order_mark.h"

namespace loan {

void skip_byte_order_mark(byte_source& in) {
    static constexpr int mark[] = {0xEF, 0xBB, 0xBF};
    static_assert(sizeof mark / sizeof mark[0] <= byte_source::put_back_room);
    int taken = 0;
    for (const int expected : mark) {
        const int byte = in.get();
        if (byte != expected) {
            // Put back in reverse order: the byte that differs, then the start of the mark.
            if (byte != byte_source::end) {
                in.put_back(byte);
            }
            for (int i = taken - 1; i >= 0; --i) {
                in.put_back(mark[i]);
            }
            return;
        }
        ++taken;
    }
}

}  // namespace loan
