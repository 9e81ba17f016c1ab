// For tests that compare soft_extended with the hardware long double: the same encoding moved
// between the two. Meaningful only where long double is the x87 extended format.
#pragma once

#include <cstdint>
#include <cstring>

#include "arithmetic/soft_extended.h"

inline long double to_hardware(loan::soft_extended x) {
    // The encoding takes 10 bytes; where long double is smaller the copy is cut short.
    unsigned char bytes[sizeof(long double) < 10 ? 10 : sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const std::uint16_t sign_exponent = x.sign_exponent();
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + 8, &sign_exponent, sizeof sign_exponent);
    long double h = 0;
    std::memcpy(&h, bytes, sizeof h);
    return h;
}

inline loan::soft_extended from_hardware(long double h) {
    unsigned char bytes[sizeof(long double) < 10 ? 10 : sizeof(long double)] = {};
    std::memcpy(bytes, &h, sizeof h);
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&sign_exponent, bytes + 8, sizeof sign_exponent);
    return loan::soft_extended::from_bits(sign_exponent, significand);
}
