// The number reader against GNU MPFR: long decimal texts, and the halfway points between floats
// with their neighbours, each read by both to the nearest float, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "float_input.h"
#include "support/memory_streams.h"
#include "support/mpfr_power.h"

namespace {

using reference::number;

// Sets MPFR's exponent range for single precision while it lives: the smallest subnormal 2^-149
// is 0.1b * 2^-148, and every float is below 2^128.
class single_range {
  public:
    single_range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
    }
    single_range(const single_range&) = delete;
    single_range& operator=(const single_range&) = delete;
    ~single_range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }

  private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// MPFR's nearest float to a decimal text: rounded once to 24 bits in the single range, then
// to the subnormals' fewer bits by mpfr_subnormalize, which takes the first rounding's
// direction into account, so the result is rounded once, ties to even.
std::uint32_t mpfr_bits(const std::string& text) {
    const single_range range;
    number x(24);
    char* end = nullptr;
    int direction = mpfr_strtofr(x.get(), text.c_str(), &end, 10, MPFR_RNDN);
    EXPECT_EQ(*end, '\0') << text;
    direction = mpfr_subnormalize(x.get(), direction, MPFR_RNDN);
    static_cast<void>(direction);
    return std::bit_cast<std::uint32_t>(mpfr_get_flt(x.get(), MPFR_RNDN));
}

// The reader's nearest float to a text: as the whole input, and followed by a line end, which
// puts every byte of a short decimal at hand, to be taken in one pass. The two must agree.
std::uint32_t own_bits(const std::string& text) {
    memory_source in(text);
    float value = -7.0F;
    EXPECT_TRUE(loan::read_float(in, value)) << text;
    EXPECT_EQ(in.rest(), "") << text;
    memory_source ended(text + "\n");
    float at_hand = -7.0F;
    EXPECT_TRUE(loan::read_float(ended, at_hand)) << text;
    EXPECT_EQ(ended.rest(), "\n") << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(at_hand), std::bit_cast<std::uint32_t>(value)) << text;
    return std::bit_cast<std::uint32_t>(value);
}

// digits 10^q written without an exponent: the point among the digits, or zeros around them.
std::string positional(const std::string& digits, long q) {
    if (q >= 0) {
        return digits + std::string(static_cast<std::size_t>(q), '0');
    }
    const long before_point = static_cast<long>(digits.size()) + q;
    if (before_point > 0) {
        const auto split = static_cast<std::size_t>(before_point);
        return digits.substr(0, split) + "." + digits.substr(split);
    }
    return "0." + std::string(static_cast<std::size_t>(-before_point), '0') + digits;
}

struct random_digits {
    std::uint64_t state;
    std::uint32_t draw(std::uint32_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33) % bound;
    }
};

// Random texts of 1 to 400 digits, with a point somewhere or none, leading zeros, and an
// exponent that puts the value anywhere from far below the smallest subnormal to far above
// the largest float.
TEST(float_reference, long_decimal_texts_read_as_mpfr_reads_them) {
    random_digits random{12345};
    for (int i = 0; i < 100000 && !HasFailure(); ++i) {
        std::string text = random.draw(2) == 0 ? "-" : "";
        text += std::string(random.draw(4) == 0 ? random.draw(300) : 0, '0');
        const std::uint32_t digits = 1 + random.draw(random.draw(2) == 0 ? 40 : 400);
        const std::uint32_t point = random.draw(digits + 1);
        // Now and then long runs of zeros or nines, which put the value near a power of ten.
        const int run = static_cast<int>(random.draw(4));
        for (std::uint32_t d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            const char digit = d == 0     ? static_cast<char>('1' + random.draw(9))
                               : run == 0 ? '0'
                               : run == 1 ? '9'
                                          : static_cast<char>('0' + random.draw(10));
            text += digit;
        }
        const int magnitude = static_cast<int>(point) - 1;  // of the first digit, before the e
        const int exponent = static_cast<int>(random.draw(110)) - 60 - magnitude;
        text += "e" + std::to_string(exponent);
        EXPECT_EQ(own_bits(text), mpfr_bits(text)) << text;
    }
}

// Up to 19 digits with every exponent the products of short_decimal.h take, and a few past
// them either way: the texts whose value the products settle, and the ones they leave to the
// comparison with the midpoint.
TEST(float_reference, short_decimals_at_every_exponent) {
    random_digits random{2026};
    for (int q = -70; q <= 45 && !HasFailure(); ++q) {
        for (int i = 0; i < 2000; ++i) {
            std::string digits(1, static_cast<char>('1' + random.draw(9)));
            const std::uint32_t length = 1 + random.draw(19);
            while (digits.size() < length) {
                digits += static_cast<char>('0' + random.draw(10));
            }
            const std::string text = digits + "e" + std::to_string(q);
            const std::uint32_t expected = mpfr_bits(text);
            EXPECT_EQ(own_bits(text), expected) << text;
            if (q > -20 && q <= 0) {
                EXPECT_EQ(own_bits(positional(digits, q)), expected) << text;
            }
        }
    }
}

// Midpoints between floats that are written in at most 19 digits (binary fractions at a
// midpoint, which the products alone cannot settle), one unit either side in the last digit,
// and the same midpoints with 20 to 40 digits, where the first 19 and the 19 plus one unit
// round apart.
TEST(float_reference, short_midpoints_and_their_neighbours) {
    random_digits random{31};
    int short_ones = 0;
    for (int i = 0; i < 200000 && !HasFailure(); ++i) {
        // A float from 2^3 to 2^40, where many midpoints have few digits.
        const std::uint32_t bits = 0x41000000U + random.draw(0x54000000U - 0x41000000U);
        number halfway(64);
        {
            number next(64);
            mpfr_set_flt(halfway.get(), std::bit_cast<float>(bits), MPFR_RNDN);
            mpfr_set_flt(next.get(), std::bit_cast<float>(bits + 1), MPFR_RNDN);
            mpfr_add(halfway.get(), halfway.get(), next.get(), MPFR_RNDN);
            mpfr_div_2ui(halfway.get(), halfway.get(), 1, MPFR_RNDN);
        }
        mpfr_exp_t point = 0;
        char* written = mpfr_get_str(nullptr, &point, 10, 40, halfway.get(), MPFR_RNDN);
        std::string digits = written;
        mpfr_free_str(written);
        // The trailing zeros after the point go; those before it stay, so that one unit of the
        // last digit is at most one, less than half the distance between two floats here.
        while (digits.back() == '0' && static_cast<long>(digits.size()) > point) {
            digits.pop_back();
        }
        if (digits.size() > 19) {
            continue;
        }
        ++short_ones;
        const long q = point - static_cast<long>(digits.size());
        const std::string exponent = "e" + std::to_string(q);
        std::string below = digits;  // one unit of the last digit less, and more
        for (std::size_t d = below.size(); d-- > 0 && --below[d] < '0';) {
            below[d] = '9';
        }
        std::string above = digits;
        std::size_t d = above.size();
        for (; d-- > 0 && ++above[d] > '9';) {
            above[d] = '0';
        }
        if (d == static_cast<std::size_t>(-1)) {
            above.insert(0, "1");
        }
        const std::string zeros(1 + random.draw(20), '0');
        const std::string far = "e" + std::to_string(point - static_cast<long>(digits.size()) -
                                                     static_cast<long>(zeros.size()) - 1);
        const std::uint32_t even = (bits & 1) == 0 ? bits : bits + 1;
        const std::string texts[] = {digits + exponent, below + exponent, above + exponent,
                                     digits + zeros + "1" + far, below + "9" + zeros + far};
        const std::uint32_t expected[] = {even, bits, bits + 1, bits + 1, bits};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(own_bits(texts[k]), expected[k]) << texts[k];
            EXPECT_EQ(mpfr_bits(texts[k]), expected[k]) << texts[k];
        }
        // The first three without an exponent, as a person writes them.
        const std::string* const short_digits[] = {&digits, &below, &above};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(own_bits(positional(*short_digits[k], q)), expected[k]) << texts[k];
        }
    }
    EXPECT_GT(short_ones, 1000);
}

// The point halfway between each float of a sweep and the next, written out exactly (at most
// 113 significant digits, so 120 digits hold it), rounds to the even one; one unit below or
// above in its 120th digit, or in the 500th, rounds to that side. Each as MPFR reads it too.
TEST(float_reference, halfway_points_and_their_neighbours) {
    for (std::uint32_t bits = 0; bits < 0x7F800000U && !HasFailure(); bits += 0x3F01U) {
        number halfway(64);
        {
            number next(64);
            mpfr_set_flt(halfway.get(), std::bit_cast<float>(bits), MPFR_RNDN);
            mpfr_set_flt(next.get(), std::bit_cast<float>(bits + 1), MPFR_RNDN);
            if (bits + 1 == 0x7F800000U) {
                mpfr_set_ui_2exp(next.get(), 1, 128, MPFR_RNDN);
            }
            mpfr_add(halfway.get(), halfway.get(), next.get(), MPFR_RNDN);  // exact in 64 bits
            mpfr_div_2ui(halfway.get(), halfway.get(), 1, MPFR_RNDN);
        }
        mpfr_exp_t point = 0;
        char* written = mpfr_get_str(nullptr, &point, 10, 120, halfway.get(), MPFR_RNDN);
        const std::string digits = written;
        mpfr_free_str(written);
        // The digits are 0.d1 d2 ... * 10^point; d120 is 0, as the halfway point ends before.
        ASSERT_EQ(digits.back(), '0') << digits;
        const std::string exponent = "e" + std::to_string(point - 120);
        const std::string head = digits.substr(0, 119);
        std::string below = digits;
        for (std::size_t i = below.size(); i-- > 0;) {  // digits minus one unit of the last
            if (below[i] != '0') {
                --below[i];
                break;
            }
            below[i] = '9';
        }
        const std::string far_exponent = "e" + std::to_string(point - 500);
        const std::uint32_t even = (bits & 1) == 0 ? bits : bits + 1;
        const std::string texts[] = {
            digits + exponent,
            below + exponent,
            head + "1" + exponent,
            below + std::string(380, '9') + far_exponent,
            digits + std::string(379, '0') + "1" + far_exponent,
        };
        const std::uint32_t expected[] = {even, bits, bits + 1, bits, bits + 1};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(own_bits(texts[i]), expected[i]) << texts[i];
            EXPECT_EQ(mpfr_bits(texts[i]), expected[i]) << texts[i];
        }
    }
}

}  // namespace
