// The continue key when standard input is a file or a pipe: the answer a person at a terminal
// would have typed next, taken from the same byte source as the numbers.
#pragma once

#include "keys/key_read.h"
#include "streams/byte_source.h"

namespace loan {

// A number read stops at a character that it leaves unread (the line end after the number, as
// a rule); the key is the first byte after that character that is not a blank, a tab, a
// carriage return or a line end, so that a script whose lines end in CR LF or in blanks, or
// that holds empty lines, keeps every answer. The bytes passed over are used up with the key.
// Reads both through `in` and puts the stopping character back, so that the next number read
// starts at it again and no other byte is lost or taken out of order. At the end of the input
// the code is -1 with no error; a failed read gives -1 and the errno value.
key_read read_scripted_key(byte_source& in);

}  // namespace loan
