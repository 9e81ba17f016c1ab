// The nearest float to decimal numbers of many digits, worked out in the reader's own integers:
// halfway points between two floats written out in full, their neighbours one unit away in the
// last digit (within the digits kept and hundreds of digits behind them), the subnormal and
// overflow edges, and written exponents that the digits shift back into range.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "float_input.h"
#include "support/memory_streams.h"

namespace {

// The bits that read_float stores for `text`, which it must take whole.
std::uint32_t read_bits(const std::string& text) {
    memory_source in(text);
    float value = -7.0F;
    EXPECT_TRUE(loan::read_float(in, value)) << text.substr(0, 200);
    EXPECT_EQ(in.rest(), "") << text.substr(0, 200);
    return std::bit_cast<std::uint32_t>(value);
}

// A point exactly halfway between the positive floats with bits `lower` and lower + 1 (for the
// largest float, between it and 2^128, where the range ends), as `digits` * 10^exponent with
// no trailing zero in the digits and a last digit from 1 to 8.
struct halfway_case {
    const char* digits;
    int exponent;
    std::uint32_t lower;
};

void PrintTo(const halfway_case& c, std::ostream* os) {
    *os << c.digits << "e" << c.exponent;
}

class halfway_table : public testing::TestWithParam<halfway_case> {};

// The texts of one value: `digits` * 10^exponent, the same with `zeros` zeros after the point
// before the digits, and with `zeros` zeros after them.
std::string with_exponent(const std::string& digits, long long exponent) {
    return digits + "e" + std::to_string(exponent);
}

TEST_P(halfway_table, ties_go_to_even_and_one_unit_either_side_to_that_side) {
    const halfway_case& c = GetParam();
    const std::string digits = c.digits;
    const long long exponent = c.exponent;
    const std::uint32_t lower = c.lower;
    const std::uint32_t upper = lower + 1;  // the next float, or infinity after the largest
    const std::uint32_t even = (lower & 1) == 0 ? lower : upper;
    const std::string head = digits.substr(0, digits.size() - 1);
    const char last = digits.back();
    const std::string one_less = head + static_cast<char>(last - 1);
    const std::string one_more = head + static_cast<char>(last + 1);
    constexpr std::size_t far = 400;  // a unit in the 400th digit after the halfway point's
    const std::string nines(far, '9');
    const std::string zeros(far - 1, '0');
    const std::uint32_t sign = 0x80000000U;
    struct text_case {
        std::string text;
        std::uint32_t bits;
    };
    const text_case texts[] = {
        {with_exponent(digits, exponent), even},
        {"-" + with_exponent(digits, exponent), even | sign},
        {with_exponent(one_less, exponent), lower},
        {with_exponent(one_more, exponent), upper},
        {"-" + with_exponent(one_more, exponent), upper | sign},
        {with_exponent(one_less + nines, exponent - static_cast<long long>(far)), lower},
        {with_exponent(digits + zeros + "1", exponent - static_cast<long long>(far)), upper},
        {"-" + with_exponent(digits + zeros + "1", exponent - static_cast<long long>(far)),
         upper | sign},
        // The same values with 500 zeros after the point in front of the digits, or 300
        // after them, and the exponent to match.
        {"0." + std::string(500, '0') +
             with_exponent(digits, exponent + 500 + static_cast<long long>(digits.size())),
         even},
        {"0." + std::string(500, '0') +
             with_exponent(one_less + nines,
                           exponent + 500 + static_cast<long long>(digits.size())),
         lower},
        {with_exponent(digits + std::string(300, '0'), exponent - 300), even},
        {with_exponent(digits + std::string(300, '0') + "1", exponent - 301), upper},
    };
    for (const text_case& t : texts) {
        EXPECT_EQ(read_bits(t.text), t.bits) << t.text;
    }
}

// Worked out with Python's exact fractions: for each `lower`, the floats with bits lower and
// lower + 1 as Fraction(significand) * 2**exponent from the single-precision layout (2**128
// after the largest float), their mean, multiplied by 10 until whole and its trailing zeros
// taken off, gives the digits and the power of ten; the script checked that digits * 10**power
// equals the mean exactly. They are the halfway points 2^-150 (rounds to 0), 3 * 2^-150 (to
// 2 * 2^-149, the even one), 5 * 2^-150, around the largest subnormal and the smallest normal
// float, just below and above 1, 2^24 + 1, two others, and the two below 2^128, the last of
// which rounds to infinity.
INSTANTIATE_TEST_SUITE_P(
    exact, halfway_table,
    testing::Values(halfway_case{"70064923216240853546186479164495806564013097093825788587853414194"
                                 "4895541342930300743319094181060791015625",
                                 -150, 0x00000000U},
                    halfway_case{"21019476964872256063855943749348741969203929128147736576356024258"
                                 "34686624028790902229957282543182373046875",
                                 -150, 0x00000001U},
                    halfway_case{"35032461608120426773093239582247903282006548546912894293926707097"
                                 "24477706714651503716595470905303955078125",
                                 -150, 0x00000002U},
                    halfway_case{"11754942807573642917278829910357665133228589927589904276829631184"
                                 "250030649651730385585324256680905818939208984375",
                                 -150, 0x007FFFFFU},
                    halfway_case{"11754944208872107242095900834087248423144721207851846153345402941"
                                 "318314539442813071445925743319094181060791015625",
                                 -150, 0x00800000U},
                    halfway_case{"11754945610170571566912971757816831713060852488113788029861174698"
                                 "386598429233895757306527229957282543182373046875",
                                 -150, 0x00800001U},
                    halfway_case{"23509886315796517996966195282580121911415245495310779491917148247"
                                 "034203244199002114100949256680905818939208984375",
                                 -150, 0x00FFFFFFU},
                    halfway_case{"9999999701976776123046875", -25, 0x3F7FFFFFU},
                    halfway_case{"1000000059604644775390625", -24, 0x3F800000U},
                    halfway_case{"16777217", 0, 0x4B800000U},
                    halfway_case{
                        "100000000865520088621259318342922306488418371372972615063190460205078125",
                        -91, 0x1E3CE508U},
                    halfway_case{"477129610259027832516640768", 2, 0x6F1A2B3CU},
                    halfway_case{"340282336497324057985868971510891282432", 0, 0x7F7FFFFEU},
                    halfway_case{"340282356779733661637539395458142568448", 0, 0x7F7FFFFFU}));

// A written exponent beyond a million that the digits' own shift brings back: each of these
// values is 1.
TEST(float_digits, a_large_written_exponent_counts_with_the_digits_shift) {
    EXPECT_EQ(read_bits("0." + std::string(1000000, '0') + "1e1000001"), 0x3F800000U);
    EXPECT_EQ(read_bits("1" + std::string(1000001, '0') + "e-1000001"), 0x3F800000U);
    EXPECT_EQ(read_bits("0x." + std::string(250000, '0') + "1p1000004"), 0x3F800000U);
    // 2^62 saturates: beyond it, a text of any length that can be read stays out of range.
    EXPECT_EQ(read_bits("0." + std::string(1000, '0') + "1e9999999999999999999999"), 0x7F800000U);
    EXPECT_EQ(read_bits("-1" + std::string(1000, '0') + "e-9999999999999999999999"), 0x80000000U);
    EXPECT_EQ(read_bits("0x1p-9223372036854775807"), 0U);
    EXPECT_EQ(read_bits("0x1p9223372036854775807"), 0x7F800000U);
}

// The edges where no digit matters: below 10^-46 the value is under half the smallest
// subnormal (2^-150 is about 7.006e-46), from 10^39 on over the halfway point above the largest
// float (about 3.403e38).
TEST(float_digits, out_of_range_whatever_the_digits) {
    const std::string nines(127, '9');
    EXPECT_EQ(read_bits("0." + nines + "9e-46"), 0U);  // just below 10^-46
    EXPECT_EQ(read_bits("-0." + nines + "9e-46"), 0x80000000U);
    EXPECT_EQ(read_bits("1" + std::string(200, '0') + "e-161"), 0x7F800000U);  // 10^39
    EXPECT_EQ(read_bits("9." + nines + "9e38"), 0x7F800000U);
    // 7.1e-46 is just over 2^-150 and 3.4028236e38 just over the halfway point above the largest
    // float; 3.4028235e38 just under it.
    EXPECT_EQ(read_bits("7.1" + std::string(300, '0') + "e-46"), 1U);
    EXPECT_EQ(read_bits("3.4028236" + std::string(300, '0') + "e38"), 0x7F800000U);
    EXPECT_EQ(read_bits("3.4028235" + std::string(300, '0') + "e38"), 0x7F7FFFFFU);
}

// What the products of the first 19 digits leave open goes to the exact comparison with the
// midpoint: beside half the smallest subnormal (2^-150 = 7.006492321624085354618...e-46), and
// past 19 digits where the first 19 and one unit more round apart, as at the midpoint
// 16777217 between 2^24 and 2^24 + 2 (even: 2^24), written with 20 digits or more.
TEST(float_digits, what_the_products_leave_open_the_comparison_decides) {
    EXPECT_EQ(read_bits("7006492321624085354e-64"), 0U);
    EXPECT_EQ(read_bits("7006492321624085355e-64"), 1U);
    EXPECT_EQ(read_bits("7.00649232162408535462e-46"), 1U);
    EXPECT_EQ(read_bits("7.00649232162408535461e-46"), 0U);
    EXPECT_EQ(read_bits("16777217." + std::string(30, '0')), 0x4B800000U);
    EXPECT_EQ(read_bits("16777217." + std::string(30, '0') + "1"), 0x4B800001U);
    EXPECT_EQ(read_bits("16777216." + std::string(30, '9')), 0x4B800000U);
    EXPECT_EQ(read_bits("16777219." + std::string(12, '0')), 0x4B800002U);  // ties up to even
}

}  // namespace
