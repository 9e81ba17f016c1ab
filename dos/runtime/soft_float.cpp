// The single-precision helpers that the compiler calls when it makes code without any x87
// instruction (libgcc's names and results): comparisons and the conversions to and from int,
// on the bits alone.
#include <bit>
#include <cstdint>

#include "arithmetic/binary_rounding.h"
#include "arithmetic/single_layout.h"

namespace {

using u32 = std::uint32_t;
using loan::single_sign_bit;

bool is_nan(u32 bits) {
    return (bits & ~single_sign_bit) > loan::single_exponent_mask;
}

// The bits as an integer that orders like the values: -1 below, 0 equal, 1 above (the two
// zeros equal). Neither is a NaN.
int order(u32 a, u32 b) {
    if (((a | b) & ~single_sign_bit) == 0) {
        return 0;
    }
    const auto key = [](u32 bits) {
        return (bits & single_sign_bit) != 0 ? -static_cast<std::int32_t>(bits & ~single_sign_bit)
                                             : static_cast<std::int32_t>(bits);
    };
    const std::int32_t x = key(a);
    const std::int32_t y = key(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The comparison, or `unordered` when either is a NaN.
int compare(float a, float b, int unordered) {
    const u32 x = std::bit_cast<u32>(a);
    const u32 y = std::bit_cast<u32>(b);
    if (is_nan(x) || is_nan(y)) {
        return unordered;
    }
    return order(x, y);
}

}  // namespace

extern "C" {

int __eqsf2(float a, float b) {
    return compare(a, b, 1);
}
int __nesf2(float a, float b) {
    return compare(a, b, 1);
}
int __ltsf2(float a, float b) {
    return compare(a, b, 1);
}
int __lesf2(float a, float b) {
    return compare(a, b, 1);
}
int __gtsf2(float a, float b) {
    return compare(a, b, -1);
}
int __gesf2(float a, float b) {
    return compare(a, b, -1);
}
int __unordsf2(float a, float b) {
    return is_nan(std::bit_cast<u32>(a)) || is_nan(std::bit_cast<u32>(b)) ? 1 : 0;
}

// Truncated toward zero; a NaN or a value beyond the int range gives INT_MIN, as the x86
// conversion instructions do.
std::int32_t __fixsfsi(float a) {
    const loan::single_fields x = loan::single_fields_of(std::bit_cast<u32>(a));
    const int exponent = x.biased_exponent - loan::single_bias;
    if (exponent < 0) {
        return 0;
    }
    if (exponent >= 31) {
        return INT32_MIN;
    }
    const u32 significand = x.fraction | loan::single_integer_bit;
    constexpr int fraction_bits = loan::single_fraction_bits;
    const u32 magnitude = exponent >= fraction_bits ? significand << (exponent - fraction_bits)
                                                    : significand >> (fraction_bits - exponent);
    return x.negative ? -static_cast<std::int32_t>(magnitude)
                      : static_cast<std::int32_t>(magnitude);
}

// Rounded to the nearest, ties to even.
float __floatsisf(std::int32_t i) {
    if (i == 0) {
        return 0.0F;
    }
    const u32 magnitude = i < 0 ? 0U - static_cast<u32>(i) : static_cast<u32>(i);
    const int width = 32 - __builtin_clz(magnitude);
    const loan::rounded r =
        loan::round_to(loan::uint128{magnitude} << (128 - width), width - 1, loan::single_format);
    return std::bit_cast<float>(loan::single_bits(
        i < 0, r.biased, static_cast<u32>(r.significand) & loan::single_fraction_mask));
}

}  // extern "C"
