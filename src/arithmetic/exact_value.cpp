/*
 * Reduces a number to its significand without trailing zeros in its own base, then checks the
 * power of its leading digit or bit against the bounds; the result starts as not held, so an early
 * return other than zero's means refusal.
 */
#include "arithmetic/exact_value.h"

#include <bit>

#include "arithmetic/decimal_digits.h"

namespace loan {

held_number held_value(const exact_value& value) {
    held_number number{false, value.negative, value.significand, 0, 0};
    if (value.kind == exact_value::form::not_held) {
        return number;
    }
    // Zero must leave here: the loops below would never end on it. Its sign and exponent are
    // dropped.
    if (value.significand == 0) {
        number.held = true;
        number.negative = false;
        return number;
    }
    std::int64_t exponent = value.exponent;
    std::uint64_t significand = value.significand;
    if (value.kind == exact_value::form::decimal) {
        while (significand % 10 == 0) {
            significand /= 10;
            ++exponent;
        }
        // The exponent of the first significant digit, as in 1.5e-40.
        const std::int64_t leading = exponent + decimal_length(significand) - 1;
        // 1500 x 10^-43 becomes 15 x 10^-41, leading at -41 + 2 - 1 = -40, just held.
        if (leading < held_decimal_least_exponent || leading > held_decimal_greatest_exponent) {
            return number;
        }
        // 10^n is 2^n x 5^n, so both powers take the exponent.
        number.twos = static_cast<int>(exponent);
        number.fives = static_cast<int>(exponent);
    } else {
        while ((significand & 1) == 0) {
            significand >>= 1;
            ++exponent;
        }
        // 24 x 2^0 becomes 3 x 2^3, its top bit at 3 + 2 - 1 = 4.
        const std::int64_t leading = exponent + std::bit_width(significand) - 1;
        if (leading < held_binary_least_exponent || leading > held_binary_greatest_exponent) {
            return number;
        }
        number.twos = static_cast<int>(exponent);
    }
    number.significand = significand;
    number.held = true;
    return number;
}

}  // namespace loan
