// A number read digit by digit, decimal or hexadecimal, kept in bounded memory however long its
// text, and the single-precision value nearest to it (ties to even, beyond the range infinity,
// below it zero or a subnormal).
#pragma once

#include <cstdint>

namespace loan {

// The significand's digits and the exponent as they come. Leading zeros are not kept, and past
// `kept_digits` significant digits only whether another one is nonzero counts: no decimal
// boundary between two floats (a halfway point, at most 113 significant digits) lies between
// the kept digits and the whole number, so the nearest float is the same.
class float_digits {
  public:
    static constexpr int kept_digits = 128;

    // base 10 or 16.
    explicit float_digits(bool negative, int base = 10) : negative_(negative), base_(base) {}

    // One digit of the significand (0 to base - 1), before or after the point.
    void add_digit(int digit, bool after_point);
    // One decimal digit of the exponent (power of 10, or of 2 in base 16), whose sign is given
    // once, before the first digit.
    void add_exponent_digit(int digit);
    void set_exponent_negative() { exponent_negative_ = true; }

    // The nearest float, with the sign; zero digits give a zero of that sign.
    float nearest() const;

  private:
    bool negative_;
    int base_;
    bool exponent_negative_ = false;
    bool sticky_ = false;  // a nonzero digit after the kept ones
    int count_ = 0;
    char digits_[kept_digits] = {};
    // The kept digits, read as a whole number, are scaled by base^scale_ ...
    std::int64_t scale_ = 0;
    // ... and by 10^exponent_ (2^exponent_ in base 16), saturated far beyond any range.
    std::int64_t exponent_ = 0;
};

}  // namespace loan
