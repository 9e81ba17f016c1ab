// The software extended format against the hardware one, bit for bit, on random operands drawn
// from every exponent range, with subnormals, halfway cases, signed zeros, infinities and
// not-a-number; and a few cases worked by hand, which also run where there is no hardware.
#include "arithmetic/soft_extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "arithmetic/extended.h"
#include "support/hardware_extended.h"

namespace {

using loan::soft_extended;
using u64 = std::uint64_t;

constexpr u64 integer_bit = u64{1} << 63;

// Random encodings of every kind, halfway-prone ones included.
class operand_source {
  public:
    explicit operand_source(u64 seed) : random_(seed) {}

    soft_extended next() {
        const bool negative = (random_() & 1) != 0;
        const u64 sign = negative ? 0x8000U : 0U;
        switch (random_() % 16) {
            case 0:
                return soft_extended::from_bits(static_cast<std::uint16_t>(sign), 0);
            case 1:  // subnormal
                return make(sign, 0, (random_() >> (random_() % 64)) & ~integer_bit);
            case 2:
                return make(sign, 0x7FFF, integer_bit);
            case 3: {  // not-a-number, quiet or signalling; payloads often shared
                constexpr u64 common[] = {1, 5, u64{1} << 62, (u64{1} << 62) | 5};
                u64 payload =
                    (random_() & 1) != 0 ? random_() & ~integer_bit : common[random_() % 4];
                if (payload == 0) {
                    payload = 1;
                }
                return make(sign, 0x7FFF, integer_bit | payload);
            }
            case 4:  // near the bottom of the normal range
                return make(sign, 1 + random_() % 80, significand());
            case 5:  // near the top
                return make(sign, 0x7FFE - random_() % 80, significand());
            case 6:
            case 7:  // anywhere
                return make(sign, 1 + random_() % 0x7FFE, significand());
            case 8:  // few significant bits, so sums and products land on halves
                return make(sign, 16383 + random_() % 64 - 32, short_significand());
            default:  // ordinary magnitudes, where most of the loan arithmetic lives
                return make(sign, 16383 + random_() % 256 - 128, significand());
        }
    }

    // An operand close to `a` in exponent, so that the two interact in a sum: often about 64
    // places below it, where its top bit falls on a's rounding position and only its low bits
    // (its stickiness) decide the rounding.
    soft_extended near(soft_extended a) {
        const int biased = a.sign_exponent() & 0x7FFF;
        if (biased == 0 || biased == 0x7FFF) {
            return next();
        }
        const int sign_of_offset = (random_() & 1) != 0 ? 1 : -1;
        const int offset = (random_() & 1) != 0
                               ? static_cast<int>(random_() % 140) - 70
                               : sign_of_offset * (63 + static_cast<int>(random_() % 4));
        const int other = std::clamp(biased + offset, 1, 0x7FFE);
        const u64 sign = (random_() & 1) != 0 ? 0x8000U : 0U;
        u64 sig = significand();
        switch (random_() % 3) {
            case 0:
                sig = short_significand();
                break;
            case 1:  // the top bit and a few bits at the very bottom
                sig = integer_bit | (random_() % 4);
                break;
            default:
                break;
        }
        return make(sign, static_cast<u64>(other), sig);
    }

    u64 bits() { return random_(); }

  private:
    static soft_extended make(u64 sign, u64 biased, u64 sig) {
        return soft_extended::from_bits(static_cast<std::uint16_t>(sign | biased), sig);
    }
    u64 significand() {
        const u64 sig = random_() | integer_bit;
        switch (random_() % 4) {
            case 0:  // all ones below some point: rounding carries
                return sig | ((u64{1} << (random_() % 64)) - 1);
            case 1:  // a run of zeros below some point
                return sig & ~((u64{1} << (random_() % 64)) - 1);
            default:
                return sig;
        }
    }
    u64 short_significand() {
        const int bits = 1 + static_cast<int>(random_() % 40);
        return integer_bit | ((random_() >> (64 - bits)) << (63 - bits));
    }

    std::mt19937_64 random_;
};

// The hardware operations, kept from being folded or reordered by the compiler.
long double hw_add(long double a, long double b) {
    volatile long double x = a, y = b;
    return x + y;
}
long double hw_sub(long double a, long double b) {
    volatile long double x = a, y = b;
    return x - y;
}
long double hw_mul(long double a, long double b) {
    volatile long double x = a, y = b;
    return x * y;
}
long double hw_div(long double a, long double b) {
    volatile long double x = a, y = b;
    return x / y;
}

std::string describe(soft_extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

::testing::AssertionResult same_bits(const char* what, soft_extended a, soft_extended b,
                                     soft_extended soft, long double hard) {
    const soft_extended h = from_hardware(hard);
    if (soft.sign_exponent() == h.sign_exponent() && soft.significand() == h.significand()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << what << " of " << describe(a) << " and " << describe(b) << ": soft " << describe(soft)
           << ", hardware " << describe(h);
}

// Runs only where long double is the extended format to compare with.
class soft_extended_differential : public testing::Test {
  protected:
    void SetUp() override {
        if (!loan::long_double_is_extended) {
            GTEST_SKIP() << "this host's long double is not the extended format";
        }
    }
};

TEST_F(soft_extended_differential, arithmetic_matches_the_hardware_bit_for_bit) {
    operand_source source(20261222);
    int failures = 0;
    for (int i = 0; i < 1'500'000 && failures < 10; ++i) {
        const soft_extended a = source.next();
        const soft_extended b = (i & 1) != 0 ? source.near(a) : source.next();
        const long double ha = to_hardware(a);
        const long double hb = to_hardware(b);
        const auto check = [&](const char* what, soft_extended soft, long double hard) {
            const auto result = same_bits(what, a, b, soft, hard);
            EXPECT_TRUE(result);
            failures += result ? 0 : 1;
        };
        check("sum", a + b, hw_add(ha, hb));
        check("difference", a - b, hw_sub(ha, hb));
        check("product", a * b, hw_mul(ha, hb));
        check("quotient", a / b, hw_div(ha, hb));
        const volatile long double va = ha, vb = hb;
        EXPECT_EQ(a == b, va == vb);
        EXPECT_EQ(a != b, va != vb);
        EXPECT_EQ(a < b, va < vb);
        EXPECT_EQ(a <= b, va <= vb);
        EXPECT_EQ(a > b, va > vb);
        EXPECT_EQ(a >= b, va >= vb);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(soft_extended_differential, conversions_match_the_hardware_bit_for_bit) {
    operand_source source(1222);
    int failures = 0;
    for (int i = 0; i < 1'000'000 && failures < 10; ++i) {
        const soft_extended x = source.next();
        const volatile long double hx = to_hardware(x);
        const float hard_float = static_cast<float>(hx);
        const double hard_double = static_cast<double>(hx);
        const bool float_same = std::bit_cast<std::uint32_t>(static_cast<float>(x)) ==
                                std::bit_cast<std::uint32_t>(hard_float);
        const bool double_same =
            std::bit_cast<u64>(static_cast<double>(x)) == std::bit_cast<u64>(hard_double);
        EXPECT_TRUE(float_same) << describe(x);
        EXPECT_TRUE(double_same) << describe(x);

        const volatile float f = std::bit_cast<float>(static_cast<std::uint32_t>(source.bits()));
        const volatile double d = std::bit_cast<double>(source.bits());
        const bool from_float =
            same_bits("from float", x, x, soft_extended(f), static_cast<long double>(f));
        const bool from_double =
            same_bits("from double", x, x, soft_extended(d), static_cast<long double>(d));
        EXPECT_TRUE(from_float) << std::hex << std::bit_cast<std::uint32_t>(f);
        EXPECT_TRUE(from_double) << std::hex << std::bit_cast<u64>(d);
        failures += (float_same && double_same && from_float && from_double) ? 0 : 1;
    }
    EXPECT_EQ(failures, 0);
}

// Cases worked by hand, on any host.
TEST(soft_extended, rounds_to_nearest_with_ties_to_even) {
    const soft_extended one(1.0);
    const soft_extended half_ulp(0x1p-64);  // half a unit in the last place of 1
    // 1 + 2^-64 is exactly halfway between 1 and 1 + 2^-63: the even one is 1.
    EXPECT_EQ((one + half_ulp).significand(), integer_bit);
    // (1 + 2^-63) + 2^-64 is halfway again: the even one is 1 + 2^-62.
    const soft_extended odd = soft_extended::from_bits(16383, integer_bit | 1);
    EXPECT_EQ((odd + half_ulp).significand(), integer_bit | 2);
    // 1 / 3 = 1.0101... * 2^-2: the first 64 bits are 0xAAAA...AAAA and the rest, 0.1010...
    // of a unit, is more than half, so the significand is 0xAAAA...AAAB = round(2^65 / 3).
    const soft_extended third = one / soft_extended(3.0);
    EXPECT_EQ(third.significand(), 0xAAAAAAAAAAAAAAABULL);
    EXPECT_EQ(third.sign_exponent(), 16383 - 2);
    // 3 * (1/3) is then 1 + 2^-64 * ..., exactly 0x1.0000000000000001p0 before rounding:
    // 3 * 0xAAAA...AAAB = 2^65 + 1, halfway between 2^65 and 2^65 + 2: to even, exactly 1.
    EXPECT_TRUE(third * soft_extended(3.0) == one);
}

TEST(soft_extended, converts_with_the_single_precision_store_rules) {
    // The overflow case's quotient, 99.999904632568359375, is exactly halfway between the
    // floats 99.99990081787109375 and 99.999908447265625; the even one is the larger.
    const soft_extended halfway =
        soft_extended(99.99990081787109375) + soft_extended(0.000003814697265625);
    EXPECT_EQ(static_cast<float>(halfway), 99.999908447265625F);
    EXPECT_EQ(static_cast<float>(soft_extended(DBL_MAX)), std::numeric_limits<float>::infinity());
    EXPECT_EQ(static_cast<double>(soft_extended(DBL_MAX) * soft_extended(2.0)),
              std::numeric_limits<double>::infinity());
    // The largest double times 10000 stays finite in the extended range.
    EXPECT_FALSE((soft_extended(DBL_MAX) * soft_extended(10000.0)) ==
                 soft_extended(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(static_cast<float>(soft_extended(0x1p-149)), 0x1p-149F);
    EXPECT_EQ(static_cast<float>(soft_extended(0x1p-150)), 0.0F);  // halfway: to even, zero
    EXPECT_EQ(static_cast<float>(soft_extended(0x1.8p-150)), 0x1p-149F);
    EXPECT_TRUE(std::signbit(static_cast<float>(-soft_extended(0.0F))));
}

TEST(soft_extended, special_values_follow_the_rules) {
    const soft_extended inf(std::numeric_limits<double>::infinity());
    const soft_extended zero(0.0);
    EXPECT_TRUE((inf - inf).is_nan());
    EXPECT_TRUE((zero * inf).is_nan());
    EXPECT_TRUE((zero / zero).is_nan());
    EXPECT_TRUE(std::signbit(static_cast<double>(zero / zero)));  // the default NaN is negative
    EXPECT_EQ(static_cast<double>(soft_extended(1.0) / zero),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<double>(soft_extended(-1.0) / zero),
              -std::numeric_limits<double>::infinity());
    EXPECT_FALSE(std::signbit(static_cast<double>(soft_extended(1.0) - soft_extended(1.0))));
    EXPECT_TRUE(std::signbit(static_cast<double>(-zero + -zero)));
    EXPECT_TRUE(zero == -zero);
    const soft_extended nan = zero / zero;
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < soft_extended(1.0));
    EXPECT_TRUE(nan != nan);
    EXPECT_TRUE(soft_extended(-2.0) < soft_extended(-1.0));
    EXPECT_TRUE(soft_extended::from_bits(0, 1) > zero);  // the smallest subnormal
}

}  // namespace
