#include "float_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/float_digits.h"
#include "support/memory_streams.h"

namespace {

// What one read did: whether it stored, the bits it stored, and what it left unread.
struct outcome {
    bool stored;
    std::uint32_t bits;
    std::string rest;

    bool operator==(const outcome&) const = default;
};

void PrintTo(const outcome& o, std::ostream* os) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(o.bits));
    *os << (o.stored ? "stored " : "nothing stored ") << bits << ", rest \"" << o.rest << "\"";
}

constexpr float untouched = -7.0F;

// What read_float does on a source holding `text`, handed out `piece` bytes to a read.
outcome read_in_pieces(const std::string& text, std::size_t piece) {
    memory_source in(text, piece);
    float value = untouched;
    const bool stored = loan::read_float(in, value);
    return outcome{stored, std::bit_cast<std::uint32_t>(value), in.rest()};
}

// What read_float does on a source holding `text`: handed out whole, so that a number the bytes
// at hand hold is taken at once, and one byte to a read, so that every number is read byte by
// byte. The two must agree.
outcome own_read(const std::string& text) {
    const outcome at_hand = read_in_pieces(text, memory_source::whole);
    EXPECT_EQ(read_in_pieces(text, 1), at_hand) << "byte by byte, \"" << text << '"';
    return at_hand;
}

std::uint32_t bits_of(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

struct read_case {
    const char* text;
    bool stored;
    float value;
    const char* rest;
};

void PrintTo(const read_case& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class read_float_table : public testing::TestWithParam<read_case> {};

TEST_P(read_float_table, takes_the_characters_and_stores_the_value) {
    const read_case& c = GetParam();
    const outcome expected{c.stored, bits_of(c.stored ? c.value : untouched), c.rest};
    EXPECT_EQ(own_read(c.text), expected);
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan_bits_positive = std::bit_cast<float>(0x7FC00000U);
constexpr float nan_bits_negative = std::bit_cast<float>(0xFFC00000U);
constexpr float smallest = std::numeric_limits<float>::denorm_min();

// Each value is a float worked out by hand: a sum of powers of two, or the nearest float by
// comparing with the halfway points (2^24 + 1 lies halfway between 2^24 and 2^24 + 2).
INSTANTIATE_TEST_SUITE_P(
    shapes, read_float_table,
    testing::Values(
        read_case{"10000\n", true, 10000.0F, "\n"}, read_case{" \t\n\v\f\r8", true, 8.0F, ""},
        read_case{"-12.5x", true, -12.5F, "x"}, read_case{"+.5", true, 0.5F, ""},
        read_case{"1.e3", true, 1000.0F, ""}, read_case{"1.5E+3", true, 1500.0F, ""},
        read_case{"2e-1", true, 0.2F, ""}, read_case{"1..5", true, 1.0F, ".5"},
        read_case{"1e5e", true, 1e5F, "e"},
        // An exponent letter, or letter and sign, with no digit after: used up, not counted.
        read_case{"1e", true, 1.0F, ""}, read_case{"1ex", true, 1.0F, "x"},
        read_case{"1e+x", true, 1.0F, "x"}, read_case{"1e-", true, 1.0F, ""},
        // No digit: a sign or point is used up, the character after it stays.
        read_case{"-", false, 0, ""}, read_case{"- 5", false, 0, " 5"},
        read_case{"-x", false, 0, "x"}, read_case{".", false, 0, ""},
        read_case{".e5", false, 0, "e5"}, read_case{"abc", false, 0, "abc"},
        read_case{"", false, 0, ""}, read_case{"   ", false, 0, ""},
        read_case{"e5", false, 0, "e5"},
        // Hexadecimal digits after 0x, a power of 2 after p; 0x alone is no number, 0x. is 0.
        read_case{"0x1.8p1", true, 3.0F, ""}, read_case{"0XAp+1x", true, 20.0F, "x"},
        read_case{"0x1e", true, 30.0F, ""}, read_case{"0x.8", true, 0.5F, ""},
        read_case{"0x1p", true, 1.0F, ""}, read_case{"0x1p-", true, 1.0F, ""},
        read_case{"0x", false, 0, ""}, read_case{"0xg", false, 0, "g"},
        read_case{"-0x", false, 0, ""}, read_case{"0xp3", false, 0, "p3"},
        read_case{"0x.", true, 0.0F, ""}, read_case{"-0x.", true, -0.0F, ""},
        read_case{"0x.p1", true, 0.0F, "p1"}, read_case{"00x1", true, 0.0F, "x1"},
        read_case{"0e5", true, 0.0F, ""}, read_case{"-0", true, -0.0F, ""},
        read_case{"08", true, 8.0F, ""},
        // Words: the character at which a word stops matching is used up.
        read_case{"nan", true, nan_bits_positive, ""},
        read_case{"-NaN(1)", true, nan_bits_negative, "(1)"},
        read_case{"nanx", true, nan_bits_positive, "x"}, read_case{"na", false, 0, ""},
        read_case{"nax1", false, 0, "1"}, read_case{"inf", true, inf, ""},
        read_case{"-Inf5", true, -inf, "5"}, read_case{"INFINITY", true, inf, ""},
        read_case{"infinity5", true, inf, "5"}, read_case{"infi", false, 0, ""},
        read_case{"infinitx1", false, 0, "1"}, read_case{"inx1", false, 0, "1"},
        read_case{"i", false, 0, ""},
        // Nearest float, ties to even; overflow to infinity, underflow to zero or subnormal.
        read_case{"16777217", true, 16777216.0F, ""}, read_case{"16777219", true, 16777220.0F, ""},
        read_case{"8388608.5\n", true, 8388608.0F, "\n"},
        read_case{"-8388609.5 ", true, -8388610.0F, " "},
        read_case{"16777217.000001", true, 16777218.0F, ""}, read_case{"1e39", true, inf, ""},
        read_case{"-1e39", true, -inf, ""}, read_case{"1e99999999999999999999", true, inf, ""},
        read_case{"340282356779733661637539395458142568448", true, inf, ""},
        read_case{"340282356779733661637539395458142568447", true,
                  std::numeric_limits<float>::max(), ""},
        read_case{"1e-46", true, 0.0F, ""}, read_case{"-1e-46", true, -0.0F, ""},
        read_case{"1e-99999999999999999999", true, 0.0F, ""},
        read_case{"0x1p-149", true, smallest, ""}, read_case{"0x1p-150", true, 0.0F, ""},
        read_case{"0x1.000001p-150", true, smallest, ""}, read_case{"0x1p128", true, inf, ""},
        read_case{"0x1.ffffffp127", true, inf, ""},
        read_case{"0x1.fffffe8p127", true, std::numeric_limits<float>::max(), ""},
        read_case{"0x123456789abcdef0123456789p-80", true, 0x1.234568p+16F, ""},
        // 0x4444444 x 2^-156 and 0x1111111 x 2^-154 are both 559240.53125 x 2^-149 (the bits
        // below the smallest subnormal's unit are 1000100 and 10001): more than halfway, so
        // the nearest is 559241 x 2^-149. (glibc 2.36's own conversion gives 559240 here.)
        read_case{"0x4444444p-156", true, 0x88889p-149F, ""},
        read_case{"0x1111111p-154", true, 0x88889p-149F, ""},
        read_case{"0X.000000000000000000000000000000004444444", true, 0x88889p-149F, ""}));

std::string repeated(std::size_t count, char c) {
    return std::string(count, c);
}

// Long digit strings: only the first significant digits and whether any later one is nonzero
// count. 2^24 + 1 is halfway between two floats: its digits then zeros round to even (2^24),
// and a 1 however far behind them rounds up (2^24 + 2).
TEST(read_float, long_digit_strings_round_on_every_digit) {
    EXPECT_EQ(own_read(std::string("16777217.") + repeated(1000, '0')),
              (outcome{true, bits_of(16777216.0F), ""}));
    EXPECT_EQ(own_read(std::string("16777217.") + repeated(1000, '0') + "1"),
              (outcome{true, bits_of(16777218.0F), ""}));
    EXPECT_EQ(own_read(repeated(100000, '0') + "16777217" + repeated(200, '0') + "1e-201x"),
              (outcome{true, bits_of(16777218.0F), "x"}));
    // 2^-150, halfway between 0 and the smallest subnormal, has 105 significant digits.
    const std::string half_smallest =
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319"
        "094181060791015625e-46";
    EXPECT_EQ(own_read(half_smallest), (outcome{true, 0U, ""}));
    EXPECT_EQ(
        own_read(half_smallest.substr(0, half_smallest.find('e')) + repeated(500, '0') + "1e-46"),
        (outcome{true, bits_of(smallest), ""}));
    // A million digits before the point and one after: 10^1000000 overflows.
    EXPECT_EQ(own_read(std::string("1") + repeated(1000000, '0') + ".5 "),
              (outcome{true, bits_of(inf), " "}));
    EXPECT_EQ(own_read(std::string("0.") + repeated(1000000, '0') + "1"), (outcome{true, 0U, ""}));
    EXPECT_EQ(
        own_read(std::string("0x") + repeated(1000, '0') + "1" + repeated(1000, '0') + "p-4000"),
        (outcome{true, bits_of(1.0F), ""}));
    EXPECT_EQ(own_read(std::string("0x1000001") + repeated(1000, '0') + "1p-4004"),
              (outcome{true, bits_of(16777218.0F), ""}));
}

// A read that fails after a number still stores it, and the reason stays with the source for
// the caller, even where the conversion itself meets a value out of range.
TEST(read_float, a_read_error_after_the_number_keeps_its_reason) {
    for (const auto& [text, expected] : {std::pair{"12.5", 12.5F}, std::pair{"1e99", inf},
                                         std::pair{"1e-99", 0.0F}, std::pair{"0x1p-200", 0.0F}}) {
        memory_source in(text, memory_source::whole, EIO);
        float value = untouched;
        EXPECT_TRUE(loan::read_float(in, value)) << text;
        EXPECT_EQ(in.error(), EIO) << text;
        EXPECT_TRUE(in.ended()) << text;
        EXPECT_EQ(bits_of(value), bits_of(expected)) << text;
    }
}

#if defined(__GLIBC__)
std::string rest_of(std::FILE* stream) {
    std::string rest;
    for (int c; (c = std::getc(stream)) != EOF;) {
        rest += static_cast<char>(c);
    }
    return rest;
}

// The C library's own "%f" input, the rules the reader follows, and the reader, each on a
// stream in memory that holds `text`.
outcome library_read(std::string text) {
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    if (in == nullptr) {
        ADD_FAILURE() << "fmemopen failed";
        return {};
    }
    float value = untouched;
    const bool stored = std::fscanf(in, "%f", &value) == 1;
    outcome result{stored, std::bit_cast<std::uint32_t>(value), rest_of(in)};
    std::fclose(in);
    return result;
}

void expect_same_as_library(std::string text) {
    const outcome library = library_read(text);
    const outcome own = own_read(text);
    EXPECT_EQ(own, library) << "text \"" << text << '"';
}

// Every text of up to four characters from those that can start, continue or end a number.
TEST(read_float, agrees_with_the_c_library_on_every_short_text) {
    const std::string alphabet = "019.eEpx+-afinNItY ";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            if (static_cast<int>(text.size()) != length - 1) {
                continue;
            }
            for (const char c : alphabet) {
                longer.push_back(text + c);
            }
        }
        for (const std::string& text : longer) {
            expect_same_as_library(text);
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
        if (HasFailure()) {
            return;
        }
    }
}

// Longer texts made of the pieces of numbers and words, in a fixed pseudo-random sequence.
TEST(read_float, agrees_with_the_c_library_on_texts_of_number_pieces) {
    const std::vector<std::string> pieces{"0",        "1",         "7",   "12345678901234567890",
                                          "16777217", "000000000", ".",   "e",
                                          "E",        "p",         "P",   "x",
                                          "0x",       "0X",        "ff",  "+",
                                          "-",        "inf",       "INF", "inity",
                                          "infinity", "nan",       "in",  "infin",
                                          "na",       " ",         "\n",  "\t",
                                          "a",        "g",         "(",   ")",
                                          "99",       "38",        "45",  "150",
                                          "e-",       "e+"};
    std::uint32_t state = 2024;
    const auto draw = [&](std::uint32_t bound) {
        state = state * 1664525U + 1013904223U;
        return (state >> 8) % bound;
    };
    for (int i = 0; i < 30000 && !HasFailure(); ++i) {
        std::string text;
        for (std::uint32_t n = 1 + draw(8); n > 0; --n) {
            text += pieces[draw(static_cast<std::uint32_t>(pieces.size()))];
        }
        expect_same_as_library(text);
    }
}

// The edges of the pass that takes a number at hand at once: 19 digits and 20 (with leading
// zeros too), the point first or last, a letter that may go on the number, no byte after it.
TEST(read_float, agrees_with_the_c_library_where_a_number_at_hand_ends) {
    for (const char* text :
         {"1234567890123456789\n", "9999999999999999999\n", "12345678901234567890\n",
          "0000000000000000001.5\n", ".1234567890123456789\n", "1234567890123456789.\n",
          "0.0000000000000000001\n", "  \n\t-.5 ", "+5.\t", "5e\n", "5E1\n", "5x\n", "0x1\n",
          "1.5.5\n", "-0.0\n", "340282356779733661637\n", "7"}) {
        expect_same_as_library(text);
    }
}

// Values near every power of ten in range and beyond it, with up to 40 digits, so that each
// rounding case (below, at and above halfway, subnormal, overflow) meets the library's.
TEST(read_float, agrees_with_the_c_library_on_rounding) {
    std::uint32_t state = 77;
    const auto draw = [&](std::uint32_t bound) {
        state = state * 1664525U + 1013904223U;
        return (state >> 8) % bound;
    };
    for (int exponent = -60; exponent <= 45 && !HasFailure(); ++exponent) {
        for (int i = 0; i < 200; ++i) {
            std::string text = draw(2) == 0 ? "-" : "";
            const std::uint32_t digits = 1 + draw(40);
            for (std::uint32_t d = 0; d < digits; ++d) {
                text += static_cast<char>('0' + draw(10));
                if (d == 0 && draw(2) == 0) {
                    text += '.';
                }
            }
            text += 'e';
            text += std::to_string(exponent);
            expect_same_as_library(text);
        }
    }
    for (std::uint32_t bits = 0; bits < 0x7F800000U && !HasFailure(); bits += 0x7F801U) {
        char text[128];
        std::snprintf(text, sizeof text, "%.9e", static_cast<double>(std::bit_cast<float>(bits)));
        expect_same_as_library(text);
        std::snprintf(text, sizeof text, "%a", static_cast<double>(std::bit_cast<float>(bits)));
        expect_same_as_library(text);
        // Halfway to the next float, exactly, in decimal and hexadecimal.
        const double half = (static_cast<double>(std::bit_cast<float>(bits)) +
                             static_cast<double>(std::bit_cast<float>(bits + 1))) /
                            2;
        std::snprintf(text, sizeof text, "%.60e", half);
        expect_same_as_library(text);
        std::snprintf(text, sizeof text, "%a", half);
        expect_same_as_library(text);
    }
}
#endif

}  // namespace

namespace {

// The exact value is stored with the float and only with it: a word that stops matching, or no
// number, leaves both as they were.
TEST(read_number, stores_the_exact_value_only_with_the_float) {
    struct number_case {
        const char* text;
        bool read;
        loan::exact_value::form kind;
        std::uint64_t significand;
        std::int64_t exponent;
    };
    using form = loan::exact_value::form;
    const number_case cases[] = {
        {"6.5 ", true, form::decimal, 65, -1},
        {"-12e3x", true, form::decimal, 12, 3},
        {"0x1.8p3", true, form::binary, 0x18, -1},
        {"000123456789012345678901234567890000", true, form::not_held, 0, 0},
        {"1234567890123456789000000", true, form::decimal, 1234567890123456789U, 6},
        {"inf", true, form::not_held, 0, 0},
        {"nan", true, form::not_held, 0, 0},
        {"nax", false, form::binary, 7, 7},
        {"infinite", false, form::binary, 7, 7},
        {"x", false, form::binary, 7, 7},
        {"", false, form::binary, 7, 7},
    };
    for (const number_case& c : cases) {
        memory_source in(c.text);
        float value = 7.0F;
        loan::exact_value exact{form::binary, false, 7, 7};
        EXPECT_EQ(loan::read_number(in, value, exact), c.read) << c.text;
        EXPECT_EQ(exact.kind, c.kind) << c.text;
        if (c.kind != form::not_held) {
            EXPECT_EQ(exact.significand, c.significand) << c.text;
            EXPECT_EQ(exact.exponent, c.exponent) << c.text;
        }
        if (!c.read) {
            EXPECT_EQ(value, 7.0F) << c.text;
        }
    }
}

}  // namespace
