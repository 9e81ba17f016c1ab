// One number read from a byte source by the rules of the C library's "%f" input, without its
// general formatted input: the same characters taken, the same value stored.
#pragma once

#include "arithmetic/exact_value.h"
#include "streams/byte_source.h"

namespace loan {

// Skips white space, then reads the longest text that can begin a number: a sign; "nan", "inf"
// or "infinity" in any case; or digits with at most one point, then an exponent ("e", or "p"
// after "0x" for hexadecimal digits), with its sign and digits. The character that ends it is
// put back, and only that one: a sign, point, exponent letter or "0x" read before it stays
// used up, and so does the character at which a word of letters stops matching. Stores the
// nearest float in `value` and returns true when that text starts with a number; otherwise,
// and at the end of the input, stores nothing and returns false. Memory stays bounded however
// long the text. A failed read looks like the end of the input: the source's error tells.
bool read_float(byte_source& in, float& value);

// The same read, storing the exact value as the text gives it beside the float (read_float's
// `value`); both are stored only when a number is read.
bool read_number(byte_source& in, float& value, exact_value& exact);

// A number read: its nearest float, and its exact value.
struct typed_number {
    float value;
    exact_value exact;
};

}  // namespace loan
