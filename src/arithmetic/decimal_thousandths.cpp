#include "arithmetic/decimal_thousandths.h"

#include <cstddef>

namespace loan {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// An exponent past this (either way) leaves every number of digits that fits a text beyond
// the limit or below half a thousandth.
constexpr std::int64_t exponent_bound = std::int64_t{1} << 40;

}  // namespace

bool read_thousandths(std::string_view text, std::int64_t limit, std::int64_t& result) {
    // The digits, without the point: [0, point) before it, the rest after it.
    std::size_t i = 0;
    const std::size_t size = text.size();
    const std::size_t first = 0;
    while (i < size && is_digit(text[i])) {
        ++i;
    }
    const std::size_t whole_digits = i - first;
    std::size_t fraction_begin = i;
    std::size_t fraction_digits = 0;
    if (i < size && text[i] == '.') {
        fraction_begin = ++i;
        while (i < size && is_digit(text[i])) {
            ++i;
        }
        fraction_digits = i - fraction_begin;
    }
    if (whole_digits + fraction_digits == 0) {
        return false;
    }
    std::int64_t exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < size && text[i] == '-';
        i += i < size && (text[i] == '-' || text[i] == '+') ? 1 : 0;
        const std::size_t exponent_begin = i;
        for (; i < size && is_digit(text[i]); ++i) {
            exponent = exponent < exponent_bound ? exponent * 10 + (text[i] - '0') : exponent;
        }
        if (i == exponent_begin) {
            return false;
        }
        exponent = negative ? -exponent : exponent;
    }
    if (i != size) {
        return false;
    }
    // The n-th digit of the number, counted from its first, and how many there are.
    const auto count = static_cast<std::int64_t>(whole_digits + fraction_digits);
    const auto digit = [&](std::int64_t n) {
        const auto at = static_cast<std::size_t>(n);
        return static_cast<unsigned>(
            text[at < whole_digits ? first + at : fraction_begin + (at - whole_digits)] - '0');
    };
    // The value x 1000 has its point after `kept` digits (zeros after the last): those make the
    // whole thousandths, the rest decide the rounding.
    const std::int64_t kept = static_cast<std::int64_t>(whole_digits) + exponent + 3;
    const auto bound = static_cast<std::uint64_t>(limit);
    std::uint64_t value = 0;
    for (std::int64_t n = 0; n < kept; ++n) {
        if (n >= count && value == 0) {
            break;  // only zeros from here
        }
        const unsigned d = n < count ? digit(n) : 0U;
        if (value > (bound - 1 - d) / 10) {
            return false;  // at least the limit already
        }
        value = value * 10 + d;
    }
    if (kept >= 0 && kept < count) {
        const unsigned next = digit(kept);
        bool rest = false;
        for (std::int64_t m = kept + 1; m < count && !rest; ++m) {
            rest = digit(m) != 0;
        }
        value += next > 5 || (next == 5 && (rest || (value & 1) != 0)) ? 1 : 0;
    }
    if (value >= bound) {
        return false;
    }
    result = static_cast<std::int64_t>(value);
    return true;
}

bool read_count(std::string_view text, std::int32_t most, std::int32_t& result) {
    if (text.empty()) {
        return false;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (!is_digit(c)) {
            return false;
        }
        value = value <= most ? value * 10 + (c - '0') : value;
    }
    if (value < 1 || value > most) {
        return false;
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace loan
