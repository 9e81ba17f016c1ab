#include "arithmetic/thousandths.h"

#include <bit>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"

namespace loan {

bool thousandths_of(float value, std::int64_t limit, std::int64_t& result) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));
    if (fields.biased_exponent == single_max_biased) {
        return false;
    }
    // |value| x 1000 = significand x 1000 x 2^exponent exactly, the product below 2^34.
    const std::uint64_t scaled = std::uint64_t{single_significand(fields)} * 1000;
    const int exponent = single_unit_exponent(fields.biased_exponent);
    std::uint64_t rounded = 0;
    if (exponent >= 0) {
        // A whole number; from 2^30 times on (a product of at least 2^32.9) it is beyond every
        // limit, and below that it fits 64 bits.
        if (exponent >= 30) {
            return false;
        }
        rounded = scaled << exponent;
    } else if (exponent > -35) {
        // Below that, the product is under half of the unit and rounds to zero.
        const int shift = -exponent;
        rounded = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        if (rounds_up_half_even(rest, std::uint64_t{1} << (shift - 1), (rounded & 1) != 0)) {
            ++rounded;
        }
    }
    if (rounded >= static_cast<std::uint64_t>(limit)) {
        return false;
    }
    const auto whole = static_cast<std::int64_t>(rounded);
    result = fields.negative ? -whole : whole;
    return true;
}

char* put_thousandths_before(char* end, std::int64_t value) {
    const std::uint64_t rest =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto decimals = static_cast<unsigned>(rest % 1000);
    const unsigned last_two = decimals % 100;
    end[-1] = decimal_pairs[2 * last_two + 1];
    end[-2] = decimal_pairs[2 * last_two];
    end[-3] = static_cast<char>('0' + decimals / 100);
    end[-4] = '.';
    char* const digit = put_decimal_before(end - 4, rest / 1000);
    if (value < 0) {
        digit[-1] = '-';
        return digit - 1;
    }
    return digit;
}

char* put_thousandths(char* at, std::int64_t value) {
    char* const end = at + thousandths_length(value);
    put_thousandths_before(end, value);
    return end;
}

}  // namespace loan
