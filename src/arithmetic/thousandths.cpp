/*
 * Fills the text backwards from its end, the decimals first; the forward form finds that end from
 * the length and then shares the same code.
 */
#include "arithmetic/thousandths.h"

#include "arithmetic/decimal_digits.h"

namespace loan {

char* put_thousandths_before(char* end, std::int64_t value) {
    // Negated as unsigned, the lowest std::int64_t gives its magnitude, 2^63, where a signed
    // negation would overflow.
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
