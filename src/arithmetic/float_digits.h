// A number read digit by digit, decimal or hexadecimal, kept in bounded memory however long its
// text, and the single-precision value nearest to it (ties to even, beyond the range infinity,
// below it zero or a subnormal), worked out in integers alone.
#pragma once

#include <cstdint>

namespace loan {

// The significand's digits and the exponent as they come. Leading zeros are not kept, and past
// the first significant digits only whether another one is nonzero counts: no boundary between
// two floats (a halfway point, at most 113 significant decimal digits or 7 hexadecimal ones)
// lies between the kept digits and the whole number, so the nearest float is the same.
class float_digits {
  public:
    static constexpr int kept_decimal_digits = 128;
    static constexpr int kept_hex_digits = 16;

    // base 10 or 16.
    explicit float_digits(bool negative, int base = 10)
        : negative_(negative),
          hex_(base == 16),
          limit_(hex_ ? kept_hex_digits : kept_decimal_digits) {}

    // One digit of the significand (0 to base - 1), before or after the point.
    void add_digit(int digit, bool after_point) {
        if (count_ == 0 && digit == 0) {
            scale_ -= after_point ? 1 : 0;
        } else if (count_ < limit_) {
            if (count_ < leading_digits) {
                leading_ = leading_ * (hex_ ? 16 : 10) + static_cast<unsigned>(digit);
            } else {
                later_[count_ - leading_digits] = static_cast<std::uint8_t>(digit);
            }
            ++count_;
            scale_ -= after_point ? 1 : 0;
        } else {
            sticky_ = sticky_ || digit != 0;
            scale_ += after_point ? 0 : 1;
        }
    }
    // One decimal digit of the exponent (a power of 10, or of 2 after hexadecimal digits).
    void add_exponent_digit(int digit) {
        exponent_ =
            exponent_ > (exponent_limit - digit) / 10 ? exponent_limit : exponent_ * 10 + digit;
    }
    void set_exponent_negative() { exponent_negative_ = true; }

    // The nearest float, with the sign; no digits give a zero of that sign.
    float nearest() const;

    // The written exponent saturates here. The digits move the value back by one power for each
    // zero between the point and the first significant digit (four for a hexadecimal zero), and
    // on by one for each digit before the point past the kept ones; no text that can be read has
    // 2^59 digits, so from an exponent of 2^62 on the value is out of every range whatever its
    // digits.
    static constexpr std::int64_t exponent_limit = std::int64_t{1} << 62;
    // The digits' shift saturates here, which no text that can be read reaches; with it, the
    // whole power (at most 4 * 2^59 + 2^62 either way) fits 64 bits.
    static constexpr std::int64_t scale_limit = std::int64_t{1} << 59;

  private:
    // The first digits, kept as a number: 19 decimal ones fit 64 bits, as do the 16 hexadecimal
    // ones kept.
    static constexpr int leading_digits = 19;

    float nearest_decimal(std::int64_t power) const;

    bool negative_;
    bool hex_;
    int limit_;
    bool exponent_negative_ = false;
    bool sticky_ = false;  // a nonzero digit after the kept ones
    int count_ = 0;        // the digits kept
    std::uint64_t leading_ = 0;
    // The kept decimal digits after the first 19, set as they come.
    std::uint8_t later_[kept_decimal_digits - leading_digits];
    // The kept digits, read as a whole number, are scaled by base^scale_ ...
    std::int64_t scale_ = 0;
    // ... and by 10^exponent_ (2^exponent_ after hexadecimal digits), saturated.
    std::int64_t exponent_ = 0;
};

}  // namespace loan
