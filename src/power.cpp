#include "power.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "soft_extended.h"

namespace loan {
namespace {

// The bound on n * ln|r| past which a double-precision result overflows or underflows.
constexpr double range_limit = 709.78125;
constexpr int extended_range_power = 127;

bool is_whole(double n) {
    return std::isfinite(n) && std::trunc(n) == n;
}

bool is_odd(double n) {
    return std::fmod(n, 2.0) != 0.0;
}

bool in_extended_range(double n) {
    return is_whole(n) && std::fabs(n) <= extended_range_power;
}

// r^n once the range rules have let it through.
template <class Extended>
Extended raw_pow(float r, float n);

template <>
long double raw_pow<long double>(float r, float n) {
    return std::pow(static_cast<long double>(r), static_cast<long double>(n));
}

template <>
soft_extended raw_pow<soft_extended>(float r, float n) {
    if (!in_extended_range(n)) {
        return soft_extended(std::pow(static_cast<double>(r), static_cast<double>(n)));
    }
    const soft_extended one(1.0F);
    soft_extended result = one;
    soft_extended square(r);
    for (int k = std::abs(static_cast<int>(n)); k != 0; k >>= 1) {
        if ((k & 1) != 0) {
            result = result * square;
        }
        if (k > 1) {
            square = square * square;
        }
    }
    return n < 0 ? one / result : result;
}

}  // namespace

template <class Extended>
Extended checked_pow(float r, float n, const math_error_sink& report) {
    // r and n are single-precision values, so every test below is exact in double precision.
    const double base = r;
    const double power = n;
    const Extended largest_double(DBL_MAX);
    if (base == 0.0) {
        if (power > 0.0) {
            return Extended(0.0F);
        }
        report("pow", "DOMAIN");
        return power == 0.0 ? Extended(1.0F) : largest_double;
    }
    if (base < 0.0 && !is_whole(power)) {
        report("pow", "DOMAIN");
        return Extended(-std::numeric_limits<double>::quiet_NaN());
    }
    if (!in_extended_range(power)) {
        const double scale = power * std::log(std::fabs(base));
        if (scale >= range_limit) {
            report("pow", "OVERFLOW");
            return (base < 0.0 && is_odd(power)) ? -largest_double : largest_double;
        }
        if (scale <= -range_limit) {
            return Extended(0.0F);
        }
    }
    return raw_pow<Extended>(r, n);
}

template long double checked_pow<long double>(float, float, const math_error_sink&);
template soft_extended checked_pow<soft_extended>(float, float, const math_error_sink&);

}  // namespace loan
