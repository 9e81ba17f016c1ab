#include "power.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace loan {
namespace {

// The bound on n * ln|r| past which a double-precision result overflows or underflows.
constexpr extended range_limit = 709.78125L;

bool is_whole(extended n) {
    return std::isfinite(n) && std::trunc(n) == n;
}

bool is_odd(extended n) {
    return std::fmod(n, 2.0L) != 0.0L;
}

}  // namespace

extended checked_pow(extended r, extended n, const math_error_sink& report) {
    constexpr extended largest_double = DBL_MAX;
    if (r == 0.0L) {
        if (n > 0.0L) {
            return 0.0L;
        }
        report("pow", "DOMAIN");
        return n == 0.0L ? 1.0L : largest_double;
    }
    if (r < 0.0L && !is_whole(n)) {
        report("pow", "DOMAIN");
        return -std::numeric_limits<extended>::quiet_NaN();
    }
    const bool extended_range = is_whole(n) && n >= -127.0L && n <= 127.0L;
    if (!extended_range) {
        const extended scale = n * std::log(std::fabs(r));
        if (scale >= range_limit) {
            report("pow", "OVERFLOW");
            return (r < 0.0L && is_odd(n)) ? -largest_double : largest_double;
        }
        if (scale <= -range_limit) {
            return 0.0L;
        }
    }
    return std::pow(r, n);
}

}  // namespace loan
