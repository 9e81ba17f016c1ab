// The C library's maths functions that the program calls, exact on the bits.
#include <bit>
#include <cstdint>

#include "arithmetic/single_layout.h"

extern "C" float truncf(float x) noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const int exponent = loan::single_fields_of(bits).biased_exponent - loan::single_bias;
    if (exponent >= loan::single_fraction_bits) {
        return x;  // already whole, or an infinity or a NaN
    }
    if (exponent < 0) {
        return std::bit_cast<float>(bits & loan::single_sign_bit);  // a zero of the same sign
    }
    return std::bit_cast<float>(bits & ~(loan::single_fraction_mask >> exponent));
}
