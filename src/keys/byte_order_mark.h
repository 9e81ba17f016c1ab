// A UTF-8 byte-order mark (EF BB BF), which some editors write at the start of a text file:
// skipped at the start of a script, so that its first number is read.
#pragma once

#include "streams/byte_source.h"

namespace loan {

// Reads the bytes of a byte-order mark at the start of `in` and drops them. Any other start
// is put back as it was (the first byte, or the first bytes of a mark cut short), so the next
// read begins with the same byte it would have met. Call before anything else reads `in`. A
// failed read leaves the source's error for the next read to meet.
void skip_byte_order_mark(byte_source& in);

}  // namespace loan
