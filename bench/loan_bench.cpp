// loan_bench: powers per second and whole loans per second, with the program's power and with
// the host's powl side by side in one run. Not a test: it only measures and prints.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/power.h"
#include "arithmetic/repayment.h"

namespace {

// Loan-like operands: the stored r and n of ordinary, long and tiny-rate loans.
std::vector<loan::terms> draw_terms(std::size_t count) {
    std::mt19937_64 bits(1);
    const auto uniform = [&](double low, double high) {
        return static_cast<float>(low + (high - low) * static_cast<double>(bits() >> 11) * 0x1p-53);
    };
    std::vector<loan::terms> terms;
    for (std::size_t i = 0; i < count; ++i) {
        const float years = std::round(uniform(1, 40));
        terms.push_back(i % 4 == 3
                            ? loan::terms{uniform(1e3, 1e6), uniform(0.0001, 0.1), years, 365}
                            : loan::terms{uniform(1e3, 1e6), uniform(0.5, 20), years, 12});
    }
    return terms;
}

template <class Work>
double per_second(std::size_t count, int rounds, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        work();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(count) * rounds / seconds.count();
}

void ignore_report(const char*, const char*) {}

// The payment and totals as the program computes them, with powl for the power.
std::pair<float, float> loan_with_powl(const loan::terms& t) {
    const long double one = 1.0L;
    const auto n = static_cast<float>(static_cast<long double>(t.y) * t.m);
    const auto r = static_cast<float>(t.ir / (t.m * 100.0L) + one);
    const long double g = std::pow(static_cast<long double>(r), static_cast<long double>(n));
    const auto x = static_cast<float>(g * t.p * (r - one) / (g - one));
    const auto total = static_cast<float>(static_cast<long double>(x) * n);
    return {x, static_cast<float>(total - static_cast<long double>(t.p))};
}

}  // namespace

int main() {
    constexpr std::size_t count = 100000;
    constexpr int rounds = 10;
    const std::vector<loan::terms> terms = draw_terms(count);
    std::vector<std::pair<float, float>> powers;
    for (const loan::terms& t : terms) {
        const loan::payment pay = loan::compute_payment(t, ignore_report);
        powers.emplace_back(pay.r, pay.n);
    }
    volatile long double power_sink = 0;
    volatile float loan_sink = 0;

    const double own_powers = per_second(count, rounds, [&] {
        loan::extended sum(0.0F);
        for (const auto& [r, n] : powers) {
            sum = sum + loan::checked_pow<loan::extended>(r, n, ignore_report);
        }
        power_sink = static_cast<long double>(static_cast<double>(sum));
    });
    const double host_powers = per_second(count, rounds, [&] {
        long double sum = 0;
        for (const auto& [r, n] : powers) {
            sum += std::pow(static_cast<long double>(r), static_cast<long double>(n));
        }
        power_sink = sum;
    });
    const double own_loans = per_second(count, rounds, [&] {
        float sum = 0;
        for (const loan::terms& t : terms) {
            const loan::payment pay = loan::compute_payment(t, ignore_report);
            sum += loan::compute_totals(pay.x, pay.n, t.p).t;
        }
        loan_sink = sum;
    });
    const double host_loans = per_second(count, rounds, [&] {
        float sum = 0;
        for (const loan::terms& t : terms) {
            sum += loan_with_powl(t).first;
        }
        loan_sink = sum;
    });
    std::printf("%-22s %16s %16s\n", "", "program's power", "powl");
    std::printf("%-22s %16.0f %16.0f\n", "powers per second", own_powers, host_powers);
    std::printf("%-22s %16.0f %16.0f\n", "loans per second", own_loans, host_loans);
    std::printf(
        "(%s format; powl is the host's long double power)\n",
        std::is_same_v<loan::extended, long double> ? "hardware extended" : "software extended");
    return 0;
}
