// A value given exactly in integers rounded to a binary floating-point format (single, double
// or extended precision), to nearest with ties to even, with subnormals: the kept significand
// and the biased exponent, which the format's encoding puts together. Also the single and
// extended formats by their layouts, and the float nearest to a value given in integers.
#pragma once

#include <cstdint>

#include "arithmetic/extended_layout.h"
#include "arithmetic/round_half_even.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

namespace loan {

// A binary format by its fraction bits (the significand without its leading bit) and bias; its
// smallest normal exponent is 1 - bias and its all-ones biased exponent 2 bias + 1.
struct binary_format {
    int fraction_bits;
    int bias;

    constexpr int precision() const { return fraction_bits + 1; }
    constexpr int min_exponent() const { return 1 - bias; }
    constexpr int max_biased() const { return 2 * bias + 1; }
};

inline constexpr binary_format single_format{single_fraction_bits, single_bias};
inline constexpr binary_format extended_format{extended_fraction_bits, extended_bias};

// The rounded value: the kept significand, with its leading bit for a normal value, and the
// biased exponent, 0 for a subnormal or zero; max_biased() or more means an overflow.
struct rounded {
    std::uint64_t significand;
    int biased;
};

// m * 2^(lead - 127), m with bit 127 set, rounded to the format. A part below m's last bit that
// is nonzero but less than that bit may stand as that bit set, so long as m has more bits than
// the format keeps plus one: then it decides only a tie, as the part itself would.
constexpr rounded round_to(uint128 m, int lead, binary_format f) {
    const int precision = f.precision();
    const int min_exponent = f.min_exponent();
    const int kept_bits = lead >= min_exponent ? precision : precision - (min_exponent - lead);
    uint128 kept = 0;
    if (kept_bits > 0) {
        const int dropped = 128 - kept_bits;
        kept = m >> dropped;
        const uint128 rest = m & ((static_cast<uint128>(1) << dropped) - 1);
        const uint128 half = static_cast<uint128>(1) << (dropped - 1);
        if (rounds_up_half_even(rest, half, (kept & 1) != 0)) {
            ++kept;
        }
    } else if (kept_bits == 0 && m > static_cast<uint128>(1) << 127) {
        kept = 1;  // more than half the smallest subnormal; exactly half goes to even, 0
    }
    int unit = (lead >= min_exponent ? lead : min_exponent) - precision + 1;
    if (kept == static_cast<uint128>(1) << precision) {
        kept >>= 1;
        ++unit;
    }
    if (kept >= static_cast<uint128>(1) << (precision - 1)) {
        return {static_cast<std::uint64_t>(kept), unit + precision - 1 + f.bias};
    }
    return {static_cast<std::uint64_t>(kept), 0};
}

// The encoding of the positive float nearest to (m + sticky) 2^e, m not zero, where `sticky`
// stands for a nonzero part below one unit of m (then m has more than 25 bits).
constexpr std::uint32_t nearest_single_bits(uint128 m, std::int64_t e, bool sticky) {
    const int width = bit_width(m);
    // The exponent of the leading bit. Past these bounds every value is infinite, or below a
    // quarter of the smallest subnormal, as at them.
    constexpr std::int64_t lead_limit = 1024;
    const std::int64_t lead = e + width - 1;
    const int bounded = static_cast<int>(lead < -lead_limit  ? -lead_limit
                                         : lead > lead_limit ? lead_limit
                                                             : lead);
    // The sticky part as the lowest bit, which m's more than 25 bits keep below the half unit.
    const uint128 top = (m << (128 - width)) | uint128{sticky ? 1U : 0U};
    const rounded r = round_to(top, bounded, single_format);
    if (r.biased >= single_max_biased) {
        return single_infinity_bits(false);
    }
    return single_bits(false, r.biased,
                       static_cast<std::uint32_t>(r.significand) & single_fraction_mask);
}

}  // namespace loan
