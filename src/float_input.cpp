#include "float_input.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "arithmetic/float_digits.h"

namespace loan {
namespace {

// The dialogue runs in one thread, so the stream needs no lock for each character.
int next(std::FILE* in) {
#if defined(_WIN32)
    return std::getc(in);
#else
    return getc_unlocked(in);
#endif
}

bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int lower(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

int digit_value(int c) {
    const int l = lower(c);
    return c >= '0' && c <= '9' ? c - '0' : l - 'a' + 10;
}

bool is_hex_digit(int c) {
    const int l = lower(c);
    return (c >= '0' && c <= '9') || (l >= 'a' && l <= 'f');
}

// Reads the letters of `word` (lower case) in any case; false at the first character that
// differs, which is then used up.
bool take_word(std::FILE* in, const char* word) {
    for (; *word != '\0'; ++word) {
        if (lower(next(in)) != *word) {
            return false;
        }
    }
    return true;
}

float quiet_nan(bool negative) {
    return std::bit_cast<float>(negative ? 0xFFC00000U : 0x7FC00000U);
}

float infinity(bool negative) {
    const float inf = std::numeric_limits<float>::infinity();
    return negative ? -inf : inf;
}

}  // namespace

bool read_float(std::FILE* in, float& value) {
    int c = next(in);
    while (is_space(c)) {
        c = next(in);
    }
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = next(in);
    }
    if (c == EOF) {
        return false;
    }

    if (lower(c) == 'n') {
        if (!take_word(in, "an")) {
            return false;
        }
        value = quiet_nan(negative);
        return true;
    }
    if (lower(c) == 'i') {
        if (!take_word(in, "nf")) {
            return false;
        }
        c = next(in);
        if (lower(c) == 'i') {
            if (!take_word(in, "nity")) {
                return false;
            }
        } else if (c != EOF) {
            std::ungetc(c, in);
        }
        value = infinity(negative);
        return true;
    }

    // A leading 0 is a digit, unless an x follows: then the digits are hexadecimal, and the
    // exponent, a power of 2, starts with p.
    bool hex = false;
    bool got_digit = false;
    if (c == '0') {
        c = next(in);
        if (lower(c) == 'x') {
            hex = true;
            c = next(in);
        } else {
            got_digit = true;
        }
    }
    const int exponent_letter = hex ? 'p' : 'e';
    const auto is_significand_digit = [hex](int ch) {
        return hex ? is_hex_digit(ch) : ch >= '0' && ch <= '9';
    };
    float_digits digits(negative, hex ? 16 : 10);
    // The digits before the point, the point and the digits after it, then the exponent: its
    // letter (after at least one digit), a sign right after the letter, decimal digits. The
    // first character that does not fit there ends the number.
    for (; is_significand_digit(c); c = next(in)) {
        digits.add_digit(digit_value(c), false);
        got_digit = true;
    }
    const bool got_point = c == '.';
    if (got_point) {
        for (c = next(in); is_significand_digit(c); c = next(in)) {
            digits.add_digit(digit_value(c), true);
            got_digit = true;
        }
    }
    if (got_digit && lower(c) == exponent_letter) {
        c = next(in);
        if (c == '-' || c == '+') {
            if (c == '-') {
                digits.set_exponent_negative();
            }
            c = next(in);
        }
        for (; c >= '0' && c <= '9'; c = next(in)) {
            digits.add_exponent_digit(c - '0');
        }
    }
    if (c != EOF) {
        std::ungetc(c, in);
    }
    // An exponent letter and sign with no digit after them do not count; neither does a point
    // with no digit, except after 0x, which is then read as the number 0.
    if (!got_digit && !(hex && got_point)) {
        return false;
    }
    value = digits.nearest();
    return true;
}

}  // namespace loan
