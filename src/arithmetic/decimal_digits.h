// Decimal digits of 64-bit numbers: the powers of ten that fit 64 bits, how many digits a
// number has, and its digits written two at a time.
#pragma once

#include <bit>
#include <cstdint>

namespace loan {

// 10^n for n from 0 to 19.
inline constexpr std::uint64_t powers_of_ten[20] = {1U,
                                                    10U,
                                                    100U,
                                                    1000U,
                                                    10000U,
                                                    100000U,
                                                    1000000U,
                                                    10000000U,
                                                    100000000U,
                                                    1000000000U,
                                                    10000000000U,
                                                    100000000000U,
                                                    1000000000000U,
                                                    10000000000000U,
                                                    100000000000000U,
                                                    1000000000000000U,
                                                    10000000000000000U,
                                                    100000000000000000U,
                                                    1000000000000000000U,
                                                    10000000000000000000U};

// The number of decimal digits of value, 1 for 0: from its bit length, log10(2) being just
// above 1233 / 4096, one more when it reaches the power of ten so found. (value | 1 has as many
// digits as value: no power of ten from 10 on is odd.)
constexpr int decimal_length(std::uint64_t value) {
    const std::uint64_t odd = value | 1U;
    const int estimate = (std::bit_width(odd) * 1233) >> 12;
    return estimate + (odd >= powers_of_ten[estimate] ? 1 : 0);
}

// The digits of 00 to 99, two by two.
inline constexpr char decimal_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` decimal digits of value (with leading zeros) into the `count` chars
// that end at `end`.
constexpr void write_decimal(char* end, std::uint64_t value, int count) {
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        *--end = decimal_pairs[pair + 1];
        *--end = decimal_pairs[pair];
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + value % 10);
    }
}

// Writes the decimal digits of value, without leading zeros (one 0 for 0), so that they end
// just before `end`, two at a time; returns where they begin.
constexpr char* put_decimal_before(char* end, std::uint64_t value) {
    while (value >= 100) {
        const auto pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        *--end = decimal_pairs[pair + 1];
        *--end = decimal_pairs[pair];
    }
    if (value >= 10) {
        const auto pair = static_cast<unsigned>(value) * 2;
        *--end = decimal_pairs[pair + 1];
        *--end = decimal_pairs[pair];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

}  // namespace loan
