// A loan term given as a command-line argument: read by the same rules as a term typed in the
// dialogue, and taken only when the number is the whole argument.
#pragma once

#include <string_view>

#include "float_input.h"

namespace loan {

// Reads `argument` as one number by the dialogue's rules (read_number) into `value`: true when
// the whole argument is one complete number, nothing of it left after the number and no
// exponent begun without its digits, so "8", "-10000", " 2.5", "5.", "1e3", "0x1e", "inf" and
// "nan" are terms and "8x", "10,000", "8 ", "1e", "1e+", "0x1p", ".", "+", "-" and "" are not.
// `value` is set only then.
bool read_term(std::string_view argument, typed_number& value);

// Whether `argument` begins with a number by the same rules, though it may not be one whole
// ("8x", "10,000", "8 "): such an argument was meant as a term.
bool begins_with_number(std::string_view argument);

}  // namespace loan
