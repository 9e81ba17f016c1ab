// A UTF-8 byte-order mark (EF BB BF), which some editors write at the start of a text file:
// skipped at the start of a script, so that its first number is read.
#pragma once

#include <cstdio>

namespace loan {

// Reads the bytes of a byte-order mark at the start of `in` and drops them. Any other start
// is put back as it was (the first byte, or the first bytes of a mark cut short), so the
// next read begins with the same byte it would have met (see the source for the one case
// where a C library may lose a cut-short mark). Call before anything else reads `in`. A
// failed read leaves the stream's error for the next read to meet.
void skip_byte_order_mark(std::FILE* in);

}  // namespace loan
