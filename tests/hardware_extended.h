// For tests that compare soft_extended with the hardware long double: the same encoding moved
// between the two. Meaningful only where long double is the x87 extended format.
#pragma once

#include <cstdint>
#include <cstring>

#include "soft_extended.h"

inline long double to_hardware(loan::soft_extended x) {
    long double h = 0;
    const std::uint64_t significand = x.significand();
    const std::uint16_t sign_exponent = x.sign_exponent();
    std::memcpy(&h, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&h) + 8, &sign_exponent, sizeof sign_exponent);
    return h;
}

inline loan::soft_extended from_hardware(long double h) {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, &h, sizeof significand);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&h) + 8,
                sizeof sign_exponent);
    return loan::soft_extended::from_bits(sign_exponent, significand);
}
