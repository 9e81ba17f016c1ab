// The 128-bit unsigned integer: portable_uint128 on tables of hand-worked values (the same
// tables run on the compiler's own type where it has one, which confirms them), then against
// the compiler's type on random operands.
#include "arithmetic/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <utility>

namespace {

using u64 = std::uint64_t;
using halves = std::pair<u64, u64>;  // high, low
using loan::portable_uint128;

// All 64 bits set, 2^64 - 1. With both halves set to it, a value is 2^128 - 1, which is also -1
// modulo 2^128.
constexpr u64 ones = ~u64{0};

// Widens the high half before shifting, because shifting a 64-bit value by 64 is undefined. Both
// types are built through their own conversion, << and |, so a fault in one of those shows up
// throughout the table tests.
template <class T>
T make(halves h) {
    return (static_cast<T>(h.first) << 64) | static_cast<T>(h.second);
}

// The narrowing cast keeps the low 64 bits. Comparing the resulting pairs means a check on a
// result does not rest on T's own ==.
template <class T>
halves split(T value) {
    return {static_cast<u64>(value >> 64), static_cast<u64>(value)};
}

#if defined(__SIZEOF_INT128__)
// __extension__ keeps GCC and Clang from warning about a type outside ISO C++ in pedantic builds.
__extension__ using builtin = unsigned __int128;
using types = testing::Types<portable_uint128, builtin>;
#else
using types = testing::Types<portable_uint128>;
#endif

// Holds no state: it is the template that GoogleTest instantiates for each entry of types, which a
// test body then sees as TypeParam.
template <class T>
class uint128_table : public testing::Test {};
TYPED_TEST_SUITE(uint128_table, types);

// Both results are modulo 2^128, and difference is a - b, so the order of the operands matters.
struct sum_case {
    halves a, b, sum, difference;
};

// Each digit of these is worked by hand, with its carry or borrow.
constexpr sum_case sum_cases[] = {
    {{0, ones}, {0, 1}, {1, 0}, {0, ones - 1}},              // carry out of the low half
    {{1, 0}, {0, 1}, {1, 1}, {0, ones}},                     // borrow from the high half
    {{ones, ones}, {0, 1}, {0, 0}, {ones, ones - 1}},        // the sum wraps around
    {{0, 0}, {0, 1}, {0, 1}, {ones, ones}},                  // the difference wraps around
    {{ones, ones}, {ones, ones}, {ones, ones - 1}, {0, 0}},  // 2^129 - 2 modulo 2^128
    {{0x0123456789ABCDEF, 0xFEDCBA9876543210},
     {0x1111111111111111, 0x2222222222222222},
     {0x123456789ABCDF01, 0x20FEDCBA98765432},
     {0xF0123456789ABCDE, 0xDCBA987654320FEE}},
};

TYPED_TEST(uint128_table, adds_and_subtracts_with_carries_and_borrows) {
    using T = TypeParam;
    for (const sum_case& c : sum_cases) {
        const T a = make<T>(c.a);
        const T b = make<T>(c.b);
        EXPECT_EQ(split(a + b), c.sum);
        EXPECT_EQ(split(a - b), c.difference);
        T x = a;
        x += b;
        EXPECT_EQ(split(x), c.sum);
        x = a;
        x -= b;
        EXPECT_EQ(split(x), c.difference);
        // Negation is subtraction from zero.
        EXPECT_EQ(split(-b + a), c.difference);
    }
}

// Holds the low 128 bits of the product. For {2, 3} times {4, 5}, the high half is 2 * 5 + 3 * 4 =
// 22 and the low half 3 * 5 = 15; the 2 * 4 belongs at 2^128 and drops out.
struct product_case {
    halves a, b, product;
};

constexpr product_case product_cases[] = {
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1.
    {{0, ones}, {0, ones}, {ones - 1, 1}},
    // (2^32 - 1)^2 = 2^64 - 2^33 + 1.
    {{0, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {0, 0xFFFFFFFE00000001}},
    {{0, u64{1} << 32}, {0, u64{1} << 32}, {1, 0}},
    {{1, 0}, {1, 0}, {0, 0}},              // 2^128 modulo 2^128
    {{ones, ones}, {ones, ones}, {0, 1}},  // (-1)(-1)
    // (2^64 + 1)(2^64 - 1) = 2^128 - 1.
    {{1, 1}, {0, ones}, {ones, ones}},
    // (2 * 2^64 + 3)(4 * 2^64 + 5) = 8 * 2^128 + 22 * 2^64 + 15.
    {{2, 3}, {4, 5}, {22, 15}},
    // 10^19 * 10^19 = 10^38 (10^38 in hexadecimal from exact integer arithmetic).
    {{0, 0x8AC7230489E80000}, {0, 0x8AC7230489E80000}, {0x4B3B4CA85A86C47A, 0x098A224000000000}},
};

TYPED_TEST(uint128_table, multiplies_modulo_2_to_the_128) {
    using T = TypeParam;
    for (const product_case& c : product_cases) {
        const T a = make<T>(c.a);
        const T b = make<T>(c.b);
        EXPECT_EQ(split(a * b), c.product);
        // Swapping the operands puts the larger high half on the other side, so a cross product
        // left out for one operand shows in one of the two orders.
        EXPECT_EQ(split(b * a), c.product);
        T x = a;
        x *= b;
        EXPECT_EQ(split(x), c.product);
    }
}

// Rows keep a = b * quotient + remainder with remainder below b. The divisor b must not be zero,
// since dividing the built-in type by zero is undefined.
struct quotient_case {
    halves a, b, quotient, remainder;
};

constexpr quotient_case quotient_cases[] = {
    {{0, 5}, {0, 7}, {0, 0}, {0, 5}},
    {{ones, ones}, {0, 1}, {ones, ones}, {0, 0}},
    // 2^128 - 1 = 10 * 0x1999...9 + 5.
    {{ones, ones}, {0, 10}, {0x1999999999999999, 0x9999999999999999}, {0, 5}},
    // 2^127 - 2^64 = (2^63 + 1)(2^64 - 4) + 4.
    {{0x7FFFFFFFFFFFFFFF, 0}, {0, 0x8000000000000001}, {0, ones - 3}, {0, 4}},
    // 10^38 + 12345 = 10^19 * 10^19 + 12345.
    {{0x4B3B4CA85A86C47A, 0x098A224000003039},
     {0, 0x8AC7230489E80000},
     {0, 0x8AC7230489E80000},
     {0, 12345}},
    // Divisors of 2^64 and above.
    {{ones, ones}, {1, 0}, {0, ones}, {0, ones}},
    {{ones, ones}, {1, 1}, {0, ones}, {0, 0}},  // (2^64 + 1)(2^64 - 1)
    // 2^128 - 1 = (2^65 - 1) 2^63 + 2^63 - 1.
    {{ones, ones}, {1, ones}, {0, u64{1} << 63}, {0, (u64{1} << 63) - 1}},
    {{ones, 0}, {3, 0}, {0, 0x5555555555555555}, {0, 0}},  // (2^64 - 1) / 3 = 0x5555...5
    {{ones, ones}, {u64{1} << 63, 0}, {0, 1}, {ones >> 1, ones}},
    {{ones, ones}, {ones >> 1, ones}, {0, 2}, {0, 1}},  // 2 (2^127 - 1) + 1
    {{ones, ones}, {ones, ones - 1}, {0, 1}, {0, 1}},
    {{ones, ones}, {ones, ones}, {0, 1}, {0, 0}},
    {{1, 0}, {1, 1}, {0, 0}, {1, 0}},
};

TYPED_TEST(uint128_table, divides_with_remainder) {
    using T = TypeParam;
    for (const quotient_case& c : quotient_cases) {
        const T a = make<T>(c.a);
        const T b = make<T>(c.b);
        EXPECT_EQ(split(a / b), c.quotient);
        EXPECT_EQ(split(a % b), c.remainder);
        T x = a;
        x /= b;
        EXPECT_EQ(split(x), c.quotient);
        // The division above left the quotient in x, so the dividend has to be restored first.
        x = a;
        x %= b;
        EXPECT_EQ(split(x), c.remainder);
    }
}

// The count must stay within 0 to 127, as shifting the built-in type by 128 or more is undefined.
struct shift_case {
    int count;
    halves left, right;
};

// 0x8000000000000001_8000000000000001 has bits 0, 63, 64 and 127 set; each result moves them.
constexpr halves pattern{0x8000000000000001, 0x8000000000000001};
// The counts lie on and around the 64-bit boundary. Shifting left by 65 takes bit 0 to bit 65,
// which is 2 in the high half, and pushes bits 63, 64 and 127 out. Shifting right by 65 takes bit
// 127 to bit 62 and drops the rest. Count 0 is an edge too: bits crossing between halves would
// move by 64 - 0, too far for a 64-bit shift.
constexpr shift_case shift_cases[] = {
    {0, pattern, pattern},
    {1, {3, 2}, {0x4000000000000000, 0xC000000000000000}},
    {63, {0xC000000000000000, 0x8000000000000000}, {1, 3}},
    {64, {0x8000000000000001, 0}, {0, 0x8000000000000001}},
    {65, {2, 0}, {0, 0x4000000000000000}},
    {127, {0x8000000000000000, 0}, {0, 1}},
};

TYPED_TEST(uint128_table, shifts_across_the_halves) {
    using T = TypeParam;
    const T a = make<T>(pattern);
    for (const shift_case& c : shift_cases) {
        EXPECT_EQ(split(a << c.count), c.left) << c.count;
        EXPECT_EQ(split(a >> c.count), c.right) << c.count;
        T x = a;
        x <<= c.count;
        EXPECT_EQ(split(x), c.left) << c.count;
        x = a;
        x >>= c.count;
        EXPECT_EQ(split(x), c.right) << c.count;
    }
}

TYPED_TEST(uint128_table, combines_bits) {
    using T = TypeParam;
    // The patterns meet in all four bit combinations. In the high halves, the digits FF00 against
    // 0FF0 give 0F00 for and, FFF0 for or, and F0F0 for exclusive or.
    const T a = make<T>({0xFF00FF00FF00FF00, 0x0F0F0F0F0F0F0F0F});
    const T b = make<T>({0x0FF00FF00FF00FF0, 0x00FF00FF00FF00FF});
    EXPECT_EQ(split(a & b), halves(0x0F000F000F000F00, 0x000F000F000F000F));
    EXPECT_EQ(split(a | b), halves(0xFFF0FFF0FFF0FFF0, 0x0FFF0FFF0FFF0FFF));
    EXPECT_EQ(split(a ^ b), halves(0xF0F0F0F0F0F0F0F0, 0x0FF00FF00FF00FF0));
    EXPECT_EQ(split(~a), halves(0x00FF00FF00FF00FF, 0xF0F0F0F0F0F0F0F0));
    T x = a;
    x &= b;
    EXPECT_EQ(split(x), split(a & b));
    x = a;
    x |= b;
    EXPECT_EQ(split(x), split(a | b));
    x = a;
    x ^= b;
    EXPECT_EQ(split(x), split(a ^ b));
}

TYPED_TEST(uint128_table, steps_up_and_down_across_the_halves) {
    using T = TypeParam;
    // The steps build on one another: x starts at 2^64 - 1, so each increment carries into the
    // high half and each decrement borrows back from it. The postfix forms must return the value
    // from before the step.
    T x = make<T>({0, ones});
    EXPECT_EQ(split(x++), halves(0, ones));
    EXPECT_EQ(split(x), halves(1, 0));
    EXPECT_EQ(split(x--), halves(1, 0));
    EXPECT_EQ(split(x), halves(0, ones));
    EXPECT_EQ(split(++x), halves(1, 0));
    EXPECT_EQ(split(--x), halves(0, ones));
    // Stepping below zero borrows through both halves to 2^128 - 1, and stepping up again carries
    // through both back to zero.
    T zero = 0;
    EXPECT_EQ(split(--zero), halves(ones, ones));
    EXPECT_EQ(split(++zero), halves(0, 0));
}

TYPED_TEST(uint128_table, orders_by_the_high_half_first) {
    using T = TypeParam;
    // The smaller value has the larger low half, so a comparison that looked at the low halves
    // first would get the order wrong.
    const T high_one = make<T>({1, 0});
    const T low_ones = make<T>({0, ones});
    EXPECT_TRUE(low_ones < high_one);
    EXPECT_TRUE(high_one > low_ones);
    EXPECT_TRUE(high_one >= high_one);
    EXPECT_TRUE(low_ones <= high_one);
    EXPECT_FALSE(high_one == low_ones);
    EXPECT_TRUE(high_one != low_ones);
    // With equal high halves, the low halves decide.
    EXPECT_TRUE(make<T>({1, 5}) < make<T>({1, 6}));
    // An integer on either side converts first.
    EXPECT_TRUE(low_ones > 5);
    EXPECT_TRUE(5 < low_ones);
    EXPECT_TRUE(make<T>({0, 7}) == 7U);
}

TYPED_TEST(uint128_table, converts_as_the_built_in_integers_do) {
    using T = TypeParam;
    // Into 128 bits: a negative value wraps around modulo 2^128.
    EXPECT_EQ(split(T(-1)), halves(ones, ones));
    // Sign extension fills the high half with ones, while the low half keeps the bits of -2^63,
    // which are 2^63.
    EXPECT_EQ(split(T(INT64_MIN)), halves(ones, u64{1} << 63));
    // The value is -6, that is 2^128 - 6, so the low half is 2^64 - 6, or ones - 5.
    EXPECT_EQ(split(T(-2 * 3)), halves(ones, ones - 5));
    EXPECT_EQ(split(T(UINT64_MAX)), halves(0, ones));
    EXPECT_EQ(split(T('A')), halves(0, 65));
    EXPECT_EQ(split(T(true)), halves(0, 1));
    const T implicit = 12U;  // and implicitly, in an initialization
    EXPECT_EQ(split(implicit), halves(0, 12));
    // Out of 128 bits: the low bits are kept (modulo 2^width).
    const T value = make<T>({1, 0x00000001000000FF});
    EXPECT_EQ(static_cast<std::uint32_t>(value), 0xFFU);
    // The low byte is 0xFF, which reads as -1 in a signed 8-bit integer.
    EXPECT_EQ(static_cast<std::int8_t>(value), -1);
    EXPECT_EQ(static_cast<u64>(value), 0x00000001000000FFU);
    // To bool: any set bit, in either half.
    EXPECT_TRUE(static_cast<bool>(make<T>({1, 0})));
    EXPECT_TRUE(static_cast<bool>(make<T>({0, 1})));
    EXPECT_FALSE(static_cast<bool>(T(0)));
    EXPECT_TRUE(!T(0));
}

TEST(uint128, builds_and_splits_values_from_halves) {
    const loan::uint128 value = loan::make_uint128(0x0123456789ABCDEF, 0xFEDCBA9876543210);
    EXPECT_EQ(loan::high64(value), 0x0123456789ABCDEFU);
    EXPECT_EQ(loan::low64(value), 0xFEDCBA9876543210U);
    // Doubling the low half carries its top bit upward, so the high half ends in F and not in E.
    EXPECT_EQ(loan::high64(value * 2), 0x02468ACF13579BDFU);
}

// The build's own 128-bit type is the portable one where the compiler has none, or on request.
#if !defined(__SIZEOF_INT128__) || defined(LOAN_PORTABLE_UINT128)
static_assert(std::is_same_v<loan::uint128, portable_uint128>);
#endif

// The operations are usable in constant expressions.
static_assert((portable_uint128(1) << 127 >> 127) == 1);
// Being evaluated during compilation, a wrong quotient stops the build, and so would undefined
// behaviour along the way.
static_assert(portable_uint128::from_halves(ones, ones) / portable_uint128::from_halves(1, 1) ==
              ones);
static_assert(portable_uint128::from_halves(ones, ones) + 1 == 0);

#if defined(__SIZEOF_INT128__)

// Random operands of every length from 1 to 128 bits, often near a power of two, where carries
// and quotient estimates are hardest.
class operand_source {
  public:
    // A fixed seed restarts the generator from the same state on each run, so a failure can be
    // repeated.
    explicit operand_source(u64 seed) : random_(seed) {}

    builtin next() {
        const builtin bits = (static_cast<builtin>(random_()) << 64) | random_();
        // The remainder is 0 to 127, so length is 1 to 128 and the shift by 128 - length below
        // stays within 0 to 127, inside the type's width.
        const int length = 1 + static_cast<int>(random_() % 128);
        builtin value = bits >> (128 - length);
        // Two of the four outcomes replace the random bits with a value at most 2 away from a
        // power of two; the others keep them.
        switch (random_() % 4) {
            case 0:
                // For length 65 this gives 2^64, 2^64 - 1 or 2^64 - 2, on either side of the
                // boundary between the halves. For length 1, taking 2 from 1 wraps to 2^128 - 1.
                value = (static_cast<builtin>(1) << (length - 1)) - (random_() % 3);
                break;
            case 1:
                value = (static_cast<builtin>(1) << (length - 1)) + (random_() % 3);
                break;
            default:
                break;
        }
        return value;
    }

  private:
    std::mt19937_64 random_;
};

// Goes through from_halves and not make, so the operands do not depend on the portable type's own
// shift and or.
portable_uint128 portable(builtin value) {
    return portable_uint128::from_halves(static_cast<u64>(value >> 64), static_cast<u64>(value));
}

// Uses ASSERT so that the first disagreement ends the test instead of being reported again for
// later operands.
TEST(portable_uint128, agrees_with_the_compilers_type_on_random_operands) {
    operand_source source(20261222);
    for (int i = 0; i < 300000; ++i) {
        const builtin a = source.next();
        const builtin b = source.next();
        // Reducing a modulo 128 gives a valid shift count that varies with the operands; it is
        // applied to b.
        const int count = static_cast<int>(a % 128);
        const portable_uint128 pa = portable(a);
        const portable_uint128 pb = portable(b);
        ASSERT_EQ(split(pa + pb), split(a + b));
        ASSERT_EQ(split(pa - pb), split(a - b));
        ASSERT_EQ(split(pa * pb), split(a * b));
        ASSERT_EQ(split(pb << count), split(b << count));
        ASSERT_EQ(split(pb >> count), split(b >> count));
        ASSERT_EQ(pa < pb, a < b);
        ASSERT_EQ(pa == pb, a == b);
        // The source can return 0, for instance 2^0 - 1 at length 1, and the built-in division by
        // it would be undefined.
        if (b != 0) {
            ASSERT_EQ(split(pa / pb), split(a / b)) << i;
            ASSERT_EQ(split(pa % pb), split(a % b)) << i;
        }
    }
}

#endif

}  // namespace
