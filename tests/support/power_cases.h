// Operand pairs (r, n) for comparing the power with its reference, drawn from a fixed seed with
// the same sequence on every host: whole n up to 127 and up to 20000, negative n, fractional n,
// tiny rates (r = 1 + k 2^-23) over many periods, r below 1, r near the range limits, exact
// powers and results at the ends of the extended range.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace power_cases {

class drawer {
  public:
    explicit drawer(std::uint64_t seed) : bits_(seed) {}

    // Uniform in [low, high] (the spread is tiny against 2^64, so the bias does not matter).
    std::int64_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(bits_() % span);
    }
    bool coin() { return (bits_() & 1U) != 0; }
    float sign(float value) { return coin() ? -value : value; }

    // Any finite non-zero float of either sign, subnormals included.
    float any_float() {
        for (;;) {
            const auto bits = static_cast<std::uint32_t>(bits_());
            const float value = std::bit_cast<float>(bits);
            if (std::isfinite(value) && value != 0.0F) {
                return value;
            }
        }
    }
    // A float near 2^(low..high), random significand.
    float scaled(int low, int high) {
        const auto significand = static_cast<float>(between(1 << 23, (1 << 24) - 1));
        return std::ldexp(significand, static_cast<int>(between(low, high)) - 23);
    }
    // The float k steps above (k > 0) or below (k < 0) x, x > 0.
    static float step(float x, std::int64_t k) {
        return std::bit_cast<float>(
            static_cast<std::uint32_t>(std::bit_cast<std::uint32_t>(x) + k));
    }

    std::pair<float, float> draw() {
        switch (between(0, 7)) {
            case 0:  // whole n from 1 to 127 (or -1 to -127), any r
                return {any_float(), sign(static_cast<float>(between(1, 127)))};
            case 1: {  // whole n from 128 to 20000, ordinary and negative rates
                const auto n = static_cast<float>(between(128, 20000));
                const std::int64_t k = between(1, static_cast<std::int64_t>(6.0e9 / n));
                const float r = coin() ? 1.0F + static_cast<float>(k) * 0x1p-23F
                                       : 1.0F - static_cast<float>(k / 2 + 1) * 0x1p-24F;
                return {r, sign(n)};
            }
            case 2:  // fractional n
                return {scaled(-20, 20), sign(scaled(-24, 12) + 0.5F)};
            case 3: {  // tiny rates over very many periods
                const std::int64_t k = between(1, 64);
                const auto n = static_cast<float>(between(1, (std::int64_t{1} << 33) / k));
                return {1.0F + static_cast<float>(k) * 0x1p-23F, coin() ? n : n + 0.25F};
            }
            case 4: {  // r below 1
                const std::int64_t k = std::int64_t{1} << between(0, 20);
                const std::int64_t count = between(1, (std::int64_t{1} << 34) / k);
                return {1.0F - static_cast<float>(between(1, k)) * 0x1p-24F,
                        sign(static_cast<float>(count))};
            }
            case 5: {  // n ln r near the double range limits
                const float n = coin() ? static_cast<float>(between(128, 1 << 20))
                                       : scaled(4, 20) + 0.5F;  // r stays finite
                const float r = static_cast<float>(std::exp((coin() ? 709.78125 : -709.78125) / n));
                return {step(r, between(-2, 2)), n};
            }
            case 6:
                return exact();
            default: {  // the ends of the extended range
                const float r = coin() ? scaled(100, 127) : scaled(-149, -100);
                return {sign(r), sign(static_cast<float>(between(100, 127)))};
            }
        }
    }

  private:
    // Exact powers and midpoints: 2^e to any power, squares and fourth and eighth powers to
    // fractional ones, short odd bases to small whole ones.
    std::pair<float, float> exact() {
        switch (between(0, 2)) {
            case 0:
                return {std::ldexp(1.0F, static_cast<int>(between(-149, 127))),
                        sign(static_cast<float>(between(1, 127)) /
                             static_cast<float>(1 << between(0, 7)))};
            case 1: {
                const int levels = static_cast<int>(between(1, 3));
                const std::int64_t root_limit = levels == 1 ? 4095 : levels == 2 ? 63 : 7;
                float base = static_cast<float>(between(1, root_limit) * 2 + 1);
                for (int i = 0; i < levels; ++i) {
                    base *= base;
                }
                const int shift = static_cast<int>(between(-8, 8)) << levels;
                return {std::ldexp(base, shift),
                        static_cast<float>(between(1, 40)) / static_cast<float>(1 << levels)};
            }
            default: {
                const auto n = static_cast<std::int64_t>(between(1, 40));
                const std::int64_t limit =
                    static_cast<std::int64_t>(std::exp2(std::min(24.0, 66.0 / double(n))));
                return {sign(std::ldexp(static_cast<float>(between(1, limit - 1) | 1),
                                        static_cast<int>(between(-30, 30)))),
                        static_cast<float>(n)};
            }
        }
    }

    std::mt19937_64 bits_;
};

inline std::vector<std::pair<float, float>> draw(std::uint64_t seed, std::size_t count) {
    drawer d(seed);
    std::vector<std::pair<float, float>> cases;
    cases.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        cases.push_back(d.draw());
    }
    return cases;
}

}  // namespace power_cases
