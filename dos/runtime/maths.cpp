// The C library's maths functions that the program calls, exact on the bits.
#include <bit>
#include <cstdint>

extern "C" float truncf(float x) noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
    if (exponent >= 23) {
        return x;  // already whole, or an infinity or a NaN
    }
    if (exponent < 0) {
        return std::bit_cast<float>(bits & 0x80000000U);  // a zero of the same sign
    }
    return std::bit_cast<float>(bits & ~(0x007FFFFFU >> exponent));
}
