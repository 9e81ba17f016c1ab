// The 64-bit division helpers that the compiler calls for 32-bit code (libgcc's names), built
// on the processor's 64-by-32-bit division.
#include <cstdint>

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// (high:low) / divisor, high < divisor, so the quotient fits 32 bits.
u32 divide_64_by_32(u32 high, u32 low, u32 divisor, u32& remainder) {
    u32 quotient;
    asm("divl %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return quotient;
}

int leading_zeros(u32 x) {
    return __builtin_clz(x);
}

u64 divide(u64 a, u64 b, u64* remainder) {
    const u32 b_high = static_cast<u32>(b >> 32);
    const u32 b_low = static_cast<u32>(b);
    if (b_high == 0) {
        // Two steps of 64 by 32 bits: the high word, then its remainder with the low word.
        const u32 a_high = static_cast<u32>(a >> 32);
        u32 rest = 0;
        const u32 q_high = a_high < b_low ? 0 : divide_64_by_32(0, a_high, b_low, rest);
        if (a_high < b_low) {
            rest = a_high;
        }
        u32 last = 0;
        const u32 q_low = divide_64_by_32(rest, static_cast<u32>(a), b_low, last);
        if (remainder != nullptr) {
            *remainder = last;
        }
        return (u64{q_high} << 32) | q_low;
    }
    // The divisor has 33 bits or more, so the quotient fits 32: estimated from the divisor's
    // leading 32 bits with the dividend halved (so that the estimate cannot overflow), it is
    // the quotient or one more, then corrected.
    const int n = leading_zeros(b_high);
    const u32 v1 = static_cast<u32>((b << n) >> 32);
    const u64 u1 = a >> 1;
    u32 unused = 0;
    const u32 q1 = divide_64_by_32(static_cast<u32>(u1 >> 32), static_cast<u32>(u1), v1, unused);
    u64 q0 = (u64{q1} << n) >> 31;
    if (q0 != 0) {
        --q0;
    }
    if (a - q0 * b >= b) {
        ++q0;
    }
    if (remainder != nullptr) {
        *remainder = a - q0 * b;
    }
    return q0;
}

u64 magnitude(std::int64_t x) {
    return x < 0 ? 0 - static_cast<u64>(x) : static_cast<u64>(x);
}

}  // namespace

extern "C" {

u64 __udivmoddi4(u64 a, u64 b, u64* remainder) {
    return divide(a, b, remainder);
}

u64 __udivdi3(u64 a, u64 b) {
    return divide(a, b, nullptr);
}

u64 __umoddi3(u64 a, u64 b) {
    u64 remainder = 0;
    divide(a, b, &remainder);
    return remainder;
}

// Signed: the quotient truncated toward zero, the remainder with the dividend's sign.
std::int64_t __divmoddi4(std::int64_t a, std::int64_t b, std::int64_t* remainder) {
    u64 r = 0;
    const u64 q = divide(magnitude(a), magnitude(b), &r);
    if (remainder != nullptr) {
        *remainder = static_cast<std::int64_t>(a < 0 ? 0 - r : r);
    }
    return static_cast<std::int64_t>((a < 0) != (b < 0) ? 0 - q : q);
}

std::int64_t __divdi3(std::int64_t a, std::int64_t b) {
    return __divmoddi4(a, b, nullptr);
}

std::int64_t __moddi3(std::int64_t a, std::int64_t b) {
    std::int64_t remainder = 0;
    __divmoddi4(a, b, &remainder);
    return remainder;
}

}  // extern "C"
