// The store of a loan value, an extended intermediate rounded to single precision, and its load,
// the stored value widened: both made for certain whatever the compiler does with excess
// precision or with arithmetic on widened floats.
#pragma once

#include <type_traits>

namespace loan {

// The value rounded to single precision. The result passes through a volatile float in memory,
// so it is rounded even where the compiler carries float expressions in a wider format (x87
// with GCC's fast excess precision, where a cast alone may be skipped), and the unrounded value
// is never used in its place.
template <class Extended>
float store_single(const Extended& value) {
    volatile float stored = static_cast<float>(value);
    return stored;
}

// The stored value, widened exactly to the extended format. A product, quotient, sum or
// difference of two widened floats rounded back to single precision has the same value as the
// single-precision operation, so compilers for x86-64 replace it by one SSE instruction; that
// instruction's rule for two not-a-numbers (the first operand's) is not the extended format's
// (the larger significand, the positive one of two that differ only in sign). The widened value
// passes through a volatile in memory, so the compiler cannot see that it came from a float,
// and every operation on it is one of the extended format.
template <class Extended>
Extended load_single(float value) {
    if constexpr (std::is_floating_point_v<Extended>) {
        volatile Extended loaded = value;
        return loaded;
    } else {
        return Extended(value);
    }
}

}  // namespace loan
