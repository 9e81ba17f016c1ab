#include "float_input.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "arithmetic/float_digits.h"
#include "arithmetic/short_decimal.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/size_annotations.h"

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
    value = single_infinity(negative);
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

template <bool Hex>
bool is_digit(int c) {
    return Hex ? is_hex_digit(c) : is_decimal_digit(c);
}

// The digits past the kept ones, from `c`, in a run. Returns the character after them. Kept
// out of the digits' loop, which seldom needs it.
template <bool Hex>
[[gnu::noinline]] int add_dropped_digits(byte_source& in, int c, float_digits& digits,
                                         bool after_point) {
    std::int64_t dropped = 0;
    bool nonzero = false;
    for (; is_digit<Hex>(c); c = in.get()) {
        nonzero = nonzero || c != '0';
        ++dropped;
    }
    digits.add_dropped_digits(dropped, nonzero, after_point);
    return c;
}

// The digits from `c` up to the next character that is not one. Returns that character.
// Inlined in both places it is called from, where it takes nearly all of a number's time.
template <bool Hex>
LOAN_ALWAYS_INLINE inline int add_digits(byte_source& in, int c, float_digits& digits,
                                         bool after_point) {
    if constexpr (!Hex) {
        // Zeros before the first significant digit, then runs of digits in a number each.
        for (; c == '0' && digits.empty(); c = in.get()) {
            digits.add_digit(0, after_point);
        }
        while (is_decimal_digit(c) && !digits.full()) {
            const int room = digits.run_room();
            std::uint64_t run = 0;
            int n = 0;
            for (; n < room && is_decimal_digit(c); ++n, c = in.get()) {
                run = run * 10 + static_cast<unsigned>(c - '0');
            }
            digits.add_run(run, n, after_point);
        }
    } else {
        for (; is_hex_digit(c) && !digits.full(); c = in.get()) {
            digits.add_digit(digit_value(c), after_point);
        }
    }
    return is_digit<Hex>(c) ? add_dropped_digits<Hex>(in, c, digits, after_point) : c;
}

// The digits before the point, the point and the digits after it, from the character `c`,
// with whether there is a digit and whether a point. Returns the character after them.
template <bool Hex>
int read_significand(byte_source& in, int c, float_digits& digits, bool& got_digit,
                     bool& got_point) {
    got_digit = got_digit || is_digit<Hex>(c);
    c = add_digits<Hex>(in, c, digits, false);
    got_point = c == '.';
    if (got_point) {
        c = in.get();
        got_digit = got_digit || is_digit<Hex>(c);
        c = add_digits<Hex>(in, c, digits, true);
    }
    return c;
}

// A number of digits, from its first character `c`: a leading 0 is a digit, unless an x
// follows; then the digits are hexadecimal, and the exponent, a power of 2, starts with p.
// Then the digits before the point, the point and the digits after it, and the exponent (its
// letter counts after at least one digit). The first character that does not fit there ends
// the number and is put back.
bool read_digits(byte_source& in, int c, bool negative, float& value, exact_value& exact) {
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
    float_digits digits(negative, hex ? 16 : 10);
    bool got_point = false;
    c = hex ? read_significand<true>(in, c, digits, got_digit, got_point)
            : read_significand<false>(in, c, digits, got_digit, got_point);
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
    exact = digits.exact();
    return true;
}

#if LOAN_SHORT_CUTS
// The most digits a decimal read from the bytes at hand may have, so that they fit 64 bits, and
// the most its exponent may have.
constexpr std::size_t short_decimal_digits = 19;
constexpr std::size_t short_exponent_digits = 4;

// The common number, such as a loan's terms, read from the bytes at hand in one pass: white
// space, a sign, up to 19 decimal digits with a point among or after them, an exponent of up
// to 4 digits or none, then a byte that ends it, all at hand. Taken when its nearest float is
// decided from the digits alone; otherwise false, and nothing is taken: the number is then
// read byte by byte, with the same result where both read it.
bool read_short_decimal_at_hand(byte_source& in, float& value, exact_value& exact) {
    const std::string_view bytes = in.at_hand();
    const std::size_t size = bytes.size();
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < size && is_space(at(i))) {
        ++i;
    }
    bool negative = false;
    if (i < size && (at(i) == '-' || at(i) == '+')) {
        negative = at(i) == '-';
        ++i;
    }
    // The digits from `from` on, at most one more than `most`, added to `number`; where they end.
    const auto add_run = [&](std::size_t from, std::size_t most, auto& number) {
        const std::size_t stop = std::min(size, from + most + 1);
        for (; from < stop && is_decimal_digit(at(from)); ++from) {
            number = number * 10 + (at(from) - '0');
        }
        return from;
    };
    std::uint64_t w = 0;
    const std::size_t point = add_run(i, short_decimal_digits, w);
    std::size_t digits = point - i;
    int q = 0;
    i = point;
    if (i < size && at(i) == '.' && digits <= short_decimal_digits) {
        i = add_run(point + 1, short_decimal_digits - digits, w);
        q = -static_cast<int>(i - point - 1);
        digits += i - point - 1;
    }
    if (digits == 0 || digits > short_decimal_digits || i == size) {
        return false;
    }
    if (lower(at(i)) == 'e') {
        std::size_t from = i + 1;
        const bool exponent_negative = from < size && at(from) == '-';
        from += from < size && (at(from) == '-' || at(from) == '+') ? 1 : 0;
        int exponent = 0;
        i = add_run(from, short_exponent_digits, exponent);
        if (i == from || i - from > short_exponent_digits || i == size) {
            return false;  // no digit, too many, or perhaps more to come
        }
        q += exponent_negative ? -exponent : exponent;
    } else if (lower(at(i)) == 'x') {
        return false;  // after a 0, the digits are hexadecimal
    }
    const std::uint32_t sign = negative ? single_sign_bit : 0U;
    if (w == 0) {
        value = std::bit_cast<float>(sign);
    } else {
        if (q < short_decimal_first_exponent || q > short_decimal_last_exponent) {
            return false;
        }
        const short_decimal_result nearest = nearest_short_decimal(w, q);
        if (!nearest.decided) {
            return false;  // the read byte by byte compares it with the midpoint
        }
        value = std::bit_cast<float>(sign | nearest.bits);
    }
    exact = {exact_value::form::decimal, negative, w, q};
    in.take(i);
    return true;
}

#endif

// Any number, byte by byte. Kept apart from the common number's pass, which then needs little
// of the stack or of the registers to save.
[[gnu::noinline]] bool read_bytewise(byte_source& in, float& value, exact_value& exact) {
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
    if (lower(c) == 'n' || lower(c) == 'i') {
        // Stored only when the word is read whole, as the value is.
        const bool read =
            lower(c) == 'n' ? read_nan(in, negative, value) : read_infinity(in, negative, value);
        if (read) {
            exact = {exact_value::form::not_held, negative, 0, 0};
        }
        return read;
    }
    return read_digits(in, c, negative, value, exact);
}

}  // namespace

bool read_number(byte_source& in, float& value, exact_value& exact) {
#if LOAN_SHORT_CUTS
    if (read_short_decimal_at_hand(in, value, exact)) {
        return true;
    }
#endif
    return read_bytewise(in, value, exact);
}

bool read_float(byte_source& in, float& value) {
    exact_value unused;
    return read_number(in, value, unused);
}

}  // namespace loan
