// A number read digit by digit, decimal or hexadecimal, kept in bounded memory however long its
// text, and the single-precision value nearest to it (ties to even, beyond the range infinity,
// below it zero or a subnormal), worked out in integers alone.
#pragma once

#include <cstdint>

#include "arithmetic/decimal_digits.h"
#include "arithmetic/exact_value.h"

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
          limit_(hex_ ? kept_hex_digits : kept_decimal_digits) {
        chunks_[0] = 0;
    }

    // One digit of the significand (0 to base - 1), before or after the point.
    void add_digit(int digit, bool after_point) {
        if (count_ == 0 && digit == 0) {
            scale_ -= after_point ? 1 : 0;
        } else if (count_ < limit_) {
            chunks_[chunk_] = chunks_[chunk_] * (hex_ ? 16 : 10) + static_cast<unsigned>(digit);
            if (++count_ == next_chunk_at_) {
                next_chunk();
            }
            scale_ -= after_point ? 1 : 0;
        } else {
            sticky_ = sticky_ || digit != 0;
            scale_ += after_point ? 0 : 1;
        }
    }
    // Whether no significant digit has come yet.
    bool empty() const { return count_ == 0; }
    // How many decimal digits add_run may take now: 1 to 19 while not full().
    int run_room() const { return (next_chunk_at_ < limit_ ? next_chunk_at_ : limit_) - count_; }
    // `n` decimal digits at once, 1 to run_room(), after the first significant one: the number
    // they make, `run`. The same as add_digit for each of them.
    void add_run(std::uint64_t run, int n, bool after_point) {
        chunks_[chunk_] = chunks_[chunk_] * powers_of_ten[n] + run;
        count_ += n;
        if (count_ == next_chunk_at_) {
            next_chunk();
        }
        scale_ -= after_point ? n : 0;
    }

    // Whether the kept digits are all there: from then on only whether a digit is nonzero
    // counts, and add_dropped_digits may take them in a run.
    bool full() const { return count_ == limit_; }
    // `n` digits past the kept ones, before or after the point, of which one is nonzero when
    // `nonzero`: the same as add_digit for each of them.
    void add_dropped_digits(std::int64_t n, bool nonzero, bool after_point) {
        sticky_ = sticky_ || nonzero;
        scale_ += after_point ? 0 : n;
    }
    // One decimal digit of the exponent (a power of 10, or of 2 after hexadecimal digits).
    void add_exponent_digit(int digit) {
        exponent_ =
            exponent_ > (exponent_limit - digit) / 10 ? exponent_limit : exponent_ * 10 + digit;
    }
    void set_exponent_negative() { exponent_negative_ = true; }

    // The nearest float, with the sign; no digits give a zero of that sign.
    float nearest() const;
    // The exact value, with the sign: the significant digits (ending with zeros, perhaps) and
    // their exponent, when they fit 64 bits (19 decimal digits, or 16 hexadecimal ones) after
    // zeros at their end are dropped; otherwise not held.
    exact_value exact() const;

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
    // The kept digits are kept as numbers of 19 digits each (the last one of those there are):
    // 19 decimal ones fit 64 bits, as do the 16 hexadecimal ones kept.
    static constexpr int chunk_digits = 19;

    void next_chunk() {
        chunks_[++chunk_] = 0;
        next_chunk_at_ += chunk_digits;
    }
    float nearest_decimal(std::int64_t power) const;
    std::uint32_t nearest_by_comparison(int power, std::uint32_t below) const;

    bool negative_;
    bool hex_;
    int limit_;
    bool exponent_negative_ = false;
    bool sticky_ = false;  // a nonzero digit after the kept ones
    int count_ = 0;        // the digits kept
    int chunk_ = 0;        // the number the next digit joins
    int next_chunk_at_ = chunk_digits;
    // Set as each one is begun: the digits kept reach the last one (kept_decimal_digits is not a
    // multiple of chunk_digits), so only the first is begun here.
    static_assert(kept_decimal_digits % chunk_digits != 0);
    std::uint64_t chunks_[(kept_decimal_digits + chunk_digits - 1) / chunk_digits];
    // The kept digits, read as a whole number, are scaled by base^scale_ ...
    std::int64_t scale_ = 0;
    // ... and by 10^exponent_ (2^exponent_ after hexadecimal digits), saturated.
    std::int64_t exponent_ = 0;
};

}  // namespace loan
