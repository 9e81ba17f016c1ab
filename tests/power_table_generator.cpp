// Writes the table of MPFR powers that hosts without MPFR check (power_table.inc):
//   power_table_generator > tests/power_table.inc
// Each line holds the bits of r and n, the encoding of MPFR's r^n under the range rules, and
// the report written (0 none, 1 DOMAIN, 2 OVERFLOW).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/mpfr_power.h"
#include "support/power_cases.h"

int main() {
    std::printf(
        "// Written by power_table_generator from GNU MPFR's results; do not edit.\n"
        "// r bits, n bits, sign and exponent, significand, report (0 none, 1 DOMAIN, 2 "
        "OVERFLOW).\n");
    std::vector<std::pair<float, float>> pairs = power_cases::draw(4096, 4000);
    // One whose rounding the first, 128-bit evaluation cannot decide.
    pairs.emplace_back(1.0F + 0x1p-23F, 0x1.1d2bcap+30F);
    // Just below 1 by less than half a unit, so rounded up to 1, a carry into the exponent: the
    // stored r and n of a loan, and one at r = 1/2 next to the bound n = 2^-65 / ln 2; and the
    // float after it, which stays below 1.
    pairs.emplace_back(1.0F - 0x1p-24F, 0x1p-42F);
    pairs.emplace_back(0.5F, 0x1.715476p-65F);
    pairs.emplace_back(0.5F, 0x1.715478p-65F);
    // Each side of n = 0 and n = 1 for a zero and an infinite base.
    for (const float r : {0.0F, std::numeric_limits<float>::infinity()}) {
        for (const float n : {0.5F, 1.0F, 1.5F, 0.0F, -0.5F}) {
            pairs.emplace_back(r, n);
        }
    }
    for (const auto& [r, n] : pairs) {
        std::vector<std::string> reports;
        const loan::soft_extended value = reference::checked_power(r, n, &reports);
        const int report = reports.empty() ? 0 : reports.front() == "pow: DOMAIN" ? 1 : 2;
        std::printf("{0x%08xU, 0x%08xU, 0x%04xU, 0x%016llxU, %d},\n",
                    std::bit_cast<std::uint32_t>(r), std::bit_cast<std::uint32_t>(n),
                    value.sign_exponent(), static_cast<unsigned long long>(value.significand()),
                    report);
    }
    return 0;
}
