// The store of a loan value, an extended intermediate rounded to single precision, and its load,
// the stored value widened: both made for certain whatever the compiler does with excess
// precision or with arithmetic on widened floats.
#pragma once

#include <type_traits>

namespace loan {

// The value rounded to single precision. Where the compiler evaluates float expressions as
// floats (FLT_EVAL_METHOD 0, as with SSE) the conversion alone rounds. Elsewhere the result
// passes through a volatile float in memory, so it is rounded even where the compiler carries
// float expressions in a wider format (x87 with GCC's fast excess precision, where a cast alone
// may be skipped), and the unrounded value is never used in its place.
template <class Extended>
float store_single(const Extended& value) {
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
    return static_cast<float>(value);
#else
    volatile float stored = static_cast<float>(value);
    return stored;
#endif
}

// The stored value, widened exactly to the extended format. A product, quotient, sum or
// difference of two widened floats rounded back to single precision has the same value as the
// single-precision operation, so compilers for x86-64 replace it by one SSE instruction; that
// instruction's rule for two not-a-numbers (the first operand's) is not the extended format's
// (the larger significand, the positive one of two that differ only in sign). So the compiler
// must not see that the widened value came from a float, and every operation on it is one of
// the extended format: with GCC or Clang on x86 with an x87 it goes through an empty instruction
// that takes it in the x87 register stack and gives it back (no 80-bit store and load, which are
// slow to forward); elsewhere through a volatile in memory.
template <class Extended>
Extended load_single(float value) {
    if constexpr (std::is_floating_point_v<Extended>) {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__)) && !defined(_SOFT_FLOAT)
        Extended loaded = value;
        asm("" : "+t"(loaded));
        return loaded;
#else
        volatile Extended loaded = value;
        return loaded;
#endif
    } else {
        return Extended(value);
    }
}

}  // namespace loan
