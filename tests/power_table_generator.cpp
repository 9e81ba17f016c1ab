// Writes the table of MPFR powers that hosts without MPFR check (power_table.inc):
//   power_table_generator > tests/power_table.inc
// Each line holds the bits of r and n, the encoding of MPFR's r^n under the range rules, and
// the report written (0 none, 1 DOMAIN, 2 OVERFLOW).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "mpfr_power.h"
#include "power_cases.h"

int main() {
    std::printf(
        "// Written by power_table_generator from GNU MPFR's results; do not edit.\n"
        "// r bits, n bits, sign and exponent, significand, report (0 none, 1 DOMAIN, 2 "
        "OVERFLOW).\n");
    std::vector<std::pair<float, float>> pairs = power_cases::draw(4096, 4000);
    // One whose rounding the first, 128-bit evaluation cannot decide.
    pairs.emplace_back(1.0F + 0x1p-23F, 0x1.1d2bcap+30F);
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
