#include "arithmetic/float_digits.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace loan {
namespace {

// Beyond this the value is out of every range whatever its digits: 128 digits and a
// power of 10 (or 2) of a million are still far from the limit of any exponent type.
constexpr std::int64_t exponent_limit = 1'000'000;

char digit_character(int digit) {
    return static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

float with_sign(bool negative, float magnitude) {
    return negative ? -magnitude : magnitude;
}

}  // namespace

void float_digits::add_digit(int digit, bool after_point) {
    if (count_ == 0 && digit == 0) {
        scale_ -= after_point ? 1 : 0;
        return;
    }
    if (count_ < kept_digits) {
        digits_[count_++] = digit_character(digit);
        scale_ -= after_point ? 1 : 0;
        return;
    }
    sticky_ = sticky_ || digit != 0;
    scale_ += after_point ? 0 : 1;
}

void float_digits::add_exponent_digit(int digit) {
    exponent_ = exponent_ * 10 + digit;
    if (exponent_ > exponent_limit) {
        exponent_ = exponent_limit;
    }
}

float float_digits::nearest() const {
    if (count_ == 0) {
        return with_sign(negative_, 0.0F);
    }
    // The text "<digits>[1]e<power>" (or "...p<power>"): a final 1 stands for the nonzero digits
    // that were not kept, which keeps the value on the right side of every halfway point.
    char text[kept_digits + 32];
    char* end = text;
    for (int i = 0; i < count_; ++i) {
        *end++ = digits_[i];
    }
    std::int64_t scale = scale_;
    if (sticky_) {
        *end++ = '1';
        --scale;
    }
    const int bits_per_digit = base_ == 16 ? 4 : 1;
    std::int64_t power = scale * bits_per_digit + (exponent_negative_ ? -exponent_ : exponent_);
    if (power > exponent_limit) {
        power = exponent_limit;
    } else if (power < -exponent_limit) {
        power = -exponent_limit;
    }
    *end++ = base_ == 16 ? 'p' : 'e';
    end = std::to_chars(end, text + sizeof text, power).ptr;

    float magnitude = 0.0F;
    const auto format = base_ == 16 ? std::chars_format::hex : std::chars_format::scientific;
    const std::from_chars_result result = std::from_chars(text, end, magnitude, format);
    if (result.ec == std::errc::result_out_of_range) {
        // The leading digit's place tells which end: at least 1 overflows, below 1 underflows.
        const std::int64_t digits_written = count_ + (sticky_ ? 1 : 0);
        const std::int64_t leading_place = digits_written * bits_per_digit + power;
        magnitude = leading_place > 0 ? std::numeric_limits<float>::infinity() : 0.0F;
    }
    return with_sign(negative_, magnitude);
}

}  // namespace loan
