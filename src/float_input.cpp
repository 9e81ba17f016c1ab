#include "float_input.h"

#include <bit>

#include "arithmetic/float_digits.h"
#include "arithmetic/single_layout.h"

namespace loan {
namespace {

constexpr int end = byte_source::end;

bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int lower(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool is_decimal_digit(int c) {
    return c >= '0' && c <= '9';
}

bool is_hex_digit(int c) {
    const int l = lower(c);
    return is_decimal_digit(c) || (l >= 'a' && l <= 'f');
}

int digit_value(int c) {
    return is_decimal_digit(c) ? c - '0' : lower(c) - 'a' + 10;
}

// Puts `c` back unless the input has ended there.
void put_back_unless_end(byte_source& in, int c) {
    if (c != end) {
        in.put_back(c);
    }
}

// Reads the letters of `word` (lower case) in any case; false at the first character that
// differs, which is then used up.
bool take_word(byte_source& in, const char* word) {
    for (; *word != '\0'; ++word) {
        if (lower(in.get()) != *word) {
            return false;
        }
    }
    return true;
}

float quiet_nan(bool negative) {
    return std::bit_cast<float>(single_quiet_nan_bits(negative));
}

float infinity(bool negative) {
    return std::bit_cast<float>(single_infinity_bits(negative));
}

// The rest of "nan" after its n.
bool read_nan(byte_source& in, bool negative, float& value) {
    if (!take_word(in, "an")) {
        return false;
    }
    value = quiet_nan(negative);
    return true;
}

// The rest of "inf" or "infinity" after the i.
bool read_infinity(byte_source& in, bool negative, float& value) {
    if (!take_word(in, "nf")) {
        return false;
    }
    const int c = in.get();
    if (lower(c) == 'i') {
        if (!take_word(in, "nity")) {
            return false;
        }
    } else {
        put_back_unless_end(in, c);
    }
    value = infinity(negative);
    return true;
}

// The exponent after its letter: a sign right after the letter, then decimal digits. Returns
// the character after it.
int read_exponent(byte_source& in, float_digits& digits) {
    int c = in.get();
    if (c == '-' || c == '+') {
        if (c == '-') {
            digits.set_exponent_negative();
        }
        c = in.get();
    }
    for (; is_decimal_digit(c); c = in.get()) {
        digits.add_exponent_digit(c - '0');
    }
    return c;
}

// A number of digits, from its first character `c`: a leading 0 is a digit, unless an x
// follows; then the digits are hexadecimal, and the exponent, a power of 2, starts with p.
// Then the digits before the point, the point and the digits after it, and the exponent (its
// letter counts after at least one digit). The first character that does not fit there ends
// the number and is put back.
bool read_digits(byte_source& in, int c, bool negative, float& value) {
    bool hex = false;
    bool got_digit = false;
    if (c == '0') {
        c = in.get();
        if (lower(c) == 'x') {
            hex = true;
            c = in.get();
        } else {
            got_digit = true;
        }
    }
    const auto is_significand_digit = [hex](int ch) {
        return hex ? is_hex_digit(ch) : is_decimal_digit(ch);
    };
    float_digits digits(negative, hex ? 16 : 10);
    for (; is_significand_digit(c); c = in.get()) {
        digits.add_digit(digit_value(c), false);
        got_digit = true;
    }
    const bool got_point = c == '.';
    if (got_point) {
        for (c = in.get(); is_significand_digit(c); c = in.get()) {
            digits.add_digit(digit_value(c), true);
            got_digit = true;
        }
    }
    if (got_digit && lower(c) == (hex ? 'p' : 'e')) {
        c = read_exponent(in, digits);
    }
    put_back_unless_end(in, c);
    // An exponent letter and sign with no digit after them do not count; neither does a point
    // with no digit, except after 0x, which is then read as the number 0.
    if (!got_digit && !(hex && got_point)) {
        return false;
    }
    value = digits.nearest();
    return true;
}

}  // namespace

bool read_float(byte_source& in, float& value) {
    int c = in.get();
    while (is_space(c)) {
        c = in.get();
    }
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = in.get();
    }
    if (c == end) {
        return false;
    }
    if (lower(c) == 'n') {
        return read_nan(in, negative, value);
    }
    if (lower(c) == 'i') {
        return read_infinity(in, negative, value);
    }
    return read_digits(in, c, negative, value);
}

}  // namespace loan
