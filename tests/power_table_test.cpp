// The power against a committed table of GNU MPFR's results (written by
// power_table_generator), for hosts where MPFR itself is not at hand: bit for bit in the
// software format, and in the hardware one where the host has it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/power.h"
#include "arithmetic/soft_extended.h"
#include "support/hardware_extended.h"

namespace {

using loan::soft_extended;

struct table_entry {
    std::uint32_t r;
    std::uint32_t n;
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    int report;
};

constexpr table_entry mpfr_powers[] = {
#include "power_table.inc"
};

template <class Extended>
void check_table() {
    const char* const kinds[] = {nullptr, "DOMAIN", "OVERFLOW"};
    int failures = 0;
    for (const table_entry& e : mpfr_powers) {
        const float r = std::bit_cast<float>(e.r);
        const float n = std::bit_cast<float>(e.n);
        std::vector<std::string> reports;
        const Extended g = loan::checked_pow<Extended>(
            r, n, [&](const char*, const char* kind) { reports.emplace_back(kind); });
        soft_extended value;
        if constexpr (std::is_same_v<Extended, soft_extended>) {
            value = g;
        } else {
            value = from_hardware(g);
        }
        const std::vector<std::string> expected_reports =
            e.report == 0 ? std::vector<std::string>{} : std::vector<std::string>{kinds[e.report]};
        const soft_extended expected = soft_extended::from_bits(e.sign_exponent, e.significand);
        const bool same =
            expected.is_nan()
                ? value.is_nan() && value.sign_exponent() == e.sign_exponent
                : value.sign_exponent() == e.sign_exponent && value.significand() == e.significand;
        if (!same || reports != expected_reports) {
            ADD_FAILURE() << std::hexfloat << "r = " << r << ", n = " << n;
            if (++failures == 10) {
                return;
            }
        }
    }
}

TEST(power_table, holds_enough_pairs) {
    EXPECT_GE(std::size(mpfr_powers), 4000U);
}

TEST(power_table, software_format_matches_mpfr) {
    check_table<soft_extended>();
}

TEST(power_table, hardware_format_matches_mpfr) {
    if (!loan::long_double_is_extended) {
        GTEST_SKIP() << "this host's long double is not the extended format";
    }
    check_table<long double>();
}

}  // namespace
