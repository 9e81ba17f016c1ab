// The store of a loan value into single precision: to nearest with ties to even, past the range
// to infinity, below it to subnormals and zero, in both extended formats.
#include "arithmetic/single_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "arithmetic/extended.h"
#include "arithmetic/soft_extended.h"

namespace {

struct store_case {
    double value;  // exact in double precision, so exact in every long double too
    std::uint32_t stored;
};

// A float has a 24-bit significand: just above 1 its unit is 2^-23, and halfway is 2^-24.
const store_case store_cases[] = {
    {1 + std::ldexp(1.0, -24), 0x3F800000},                         // half: to even, 1
    {1 + 3 * std::ldexp(1.0, -24), 0x3F800002},                     // half: to even, 1 + 2^-22
    {1 + std::ldexp(1.0, -24) + std::ldexp(1.0, -52), 0x3F800001},  // above half: 1 + 2^-23
    {-(1 + std::ldexp(1.0, -24)), 0xBF800000},
    {-0.0, 0x80000000},
    // The largest float is 2^128 - 2^104; halfway to 2^128 goes to even, which is infinite.
    {std::ldexp(1.0, 128) - std::ldexp(1.0, 103), 0x7F800000},
    {std::ldexp(1.0, 128) - std::ldexp(1.0, 103) - std::ldexp(1.0, 75), 0x7F7FFFFF},
    // The smallest subnormal is 2^-149.
    {std::ldexp(1.0, -150), 0x00000000},
    {std::ldexp(1.0, -150) + std::ldexp(1.0, -170), 0x00000001},
    {3 * std::ldexp(1.0, -150), 0x00000002},
};

template <class T>
class single_store : public testing::Test {};
using formats = testing::Types<long double, loan::soft_extended>;
TYPED_TEST_SUITE(single_store, formats);

TYPED_TEST(single_store, rounds_to_nearest_with_ties_to_even) {
    for (const store_case& c : store_cases) {
        const TypeParam value = TypeParam(c.value);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loan::store_single(value)), c.stored) << c.value;
    }
}

// A sum carried in the extended format, stored at once: the unrounded sum must not stand in for
// the stored value, whatever the compiler does with excess precision.
TYPED_TEST(single_store, rounds_an_extended_result_once_stored) {
    if (std::is_same_v<TypeParam, long double> && !loan::long_double_is_extended) {
        GTEST_SKIP() << "this host's long double is not the extended format";
    }
    const TypeParam one(1.0F);
    // 1 + 2^-24 + 2^-60 is exact with a 64-bit significand, and above half a float unit.
    const TypeParam above_half = one + TypeParam(std::ldexp(1.0, -24) + std::ldexp(1.0, -60));
    const float stored = loan::store_single(above_half);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), 0x3F800001U);
    EXPECT_TRUE(TypeParam(stored) != above_half);
    // 1 + 2^-24 + 2^-70 rounds to 1 + 2^-24 in the extended format, then to even: 1.
    const TypeParam rounded_half = one + TypeParam(std::ldexp(1.0, -24) + std::ldexp(1.0, -70));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loan::store_single(rounded_half)), 0x3F800000U);
}

}  // namespace
