// The single-precision helpers that the compiler calls when it makes code without any x87
// instruction (libgcc's names and results): comparisons and the conversions to and from int,
// on the bits alone.
#include <bit>
#include <cstdint>

namespace {

using u32 = std::uint32_t;

constexpr u32 sign_bit = 0x80000000U;
constexpr u32 exponent_bits = 0x7F800000U;
constexpr u32 fraction_bits = 0x007FFFFFU;

bool is_nan(u32 bits) {
    return (bits & ~sign_bit) > exponent_bits;
}

// The bits as an integer that orders like the values: -1 below, 0 equal, 1 above (the two
// zeros equal). Neither is a NaN.
int order(u32 a, u32 b) {
    if (((a | b) & ~sign_bit) == 0) {
        return 0;
    }
    const auto key = [](u32 bits) {
        return (bits & sign_bit) != 0 ? -static_cast<std::int32_t>(bits & ~sign_bit)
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
    const u32 bits = std::bit_cast<u32>(a);
    const int exponent = static_cast<int>((bits & exponent_bits) >> 23) - 127;
    if (exponent < 0) {
        return 0;
    }
    if (exponent >= 31) {
        return INT32_MIN;
    }
    const u32 significand = (bits & fraction_bits) | 0x00800000U;
    const u32 magnitude =
        exponent >= 23 ? significand << (exponent - 23) : significand >> (23 - exponent);
    return (bits & sign_bit) != 0 ? -static_cast<std::int32_t>(magnitude)
                                  : static_cast<std::int32_t>(magnitude);
}

// Rounded to the nearest, ties to even.
float __floatsisf(std::int32_t i) {
    if (i == 0) {
        return 0.0F;
    }
    const u32 sign = i < 0 ? sign_bit : 0;
    u32 magnitude = i < 0 ? 0U - static_cast<u32>(i) : static_cast<u32>(i);
    const int width = 32 - __builtin_clz(magnitude);
    int exponent = width - 1;
    u32 significand = 0;
    if (width <= 24) {
        significand = magnitude << (24 - width);
    } else {
        const int dropped = width - 24;
        significand = magnitude >> dropped;
        const u32 rest = magnitude & ((1U << dropped) - 1);
        const u32 half = 1U << (dropped - 1);
        if (rest > half || (rest == half && (significand & 1) != 0)) {
            ++significand;
            if (significand == 0x01000000U) {
                significand >>= 1;
                ++exponent;
            }
        }
    }
    return std::bit_cast<float>(sign | (static_cast<u32>(exponent + 127) << 23) |
                                (significand & fraction_bits));
}

}  // extern "C"
