// An amount typed as a plain decimal number (digits with an optional point and exponent; no
// sign, no hexadecimal, no words), read exactly in whole thousandths, never through a float.
#pragma once

#include <cstdint>
#include <string_view>

namespace loan {

// `text` rounded to thousandths, ties to even, into `result`, when the whole text is such a
// number: digits with at most one point among or after them (or a point and digits), then
// perhaps "e" or "E", a sign and digits; and when the rounded value is below `limit`
// thousandths. False otherwise, `result` left as it was. 250000.123 is 250000123; 0.0005 is 0
// and 0.0015 is 2.
bool read_thousandths(std::string_view text, std::int64_t limit, std::int64_t& result);

// `text` as a whole number of decimal digits alone, from 1 to `most`, into `result`; false
// otherwise.
bool read_count(std::string_view text, std::int32_t most, std::int32_t& result);

}  // namespace loan
