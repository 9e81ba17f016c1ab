// A number's value exactly as its text gives it, beside the float the text is read into: the
// digits and the exponent as they came (decimal, or hexadecimal as a binary value), or the mark
// that the text gives no value held exactly; and the bounds within which a value is held.
#pragma once

#include <cstdint>

namespace loan {

// (-1)^negative x significand x 10^exponent (decimal) or x 2^exponent (binary); or not held: a
// text with more digits than are kept, an infinity or not a number. The significand may end
// with zeros: held_value drops them.
struct exact_value {
    enum class form : unsigned char { decimal, binary, not_held };
    form kind = form::not_held;
    bool negative = false;
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
};

// A whole number of at most 19 digits.
constexpr exact_value exact_whole(std::uint64_t value) {
    return {exact_value::form::decimal, false, value, 0};
}

// The bounds of a held value, zeros at either end of the digits not counted: a decimal one has
// at most 19 significant digits and is 0 or of a magnitude from 10^-40 to below 10^41; a
// hexadecimal one has at most 16 significant hexadecimal digits (64 bits) and is 0 or of a
// magnitude from 2^-128 to below 2^128.
inline constexpr int held_decimal_digits = 19;
inline constexpr int held_decimal_least_exponent = -40;
inline constexpr int held_decimal_greatest_exponent = 40;
inline constexpr int held_hex_digits = 16;
inline constexpr int held_binary_least_exponent = -128;
inline constexpr int held_binary_greatest_exponent = 127;

// A held value as (-1)^negative x significand x 2^twos x 5^fives, the significand without the
// factors of the base its text had (0 for zero, with twos and fives 0).
struct held_number {
    bool held;
    bool negative;
    std::uint64_t significand;
    int twos;
    int fives;
};

// The value in that form, or held false when it is past the bounds above or not held at all.
held_number held_value(const exact_value& value);

}  // namespace loan
