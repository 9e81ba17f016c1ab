#include "arithmetic/soft_extended.h"

#include <bit>

#include "arithmetic/binary_rounding.h"
#include "arithmetic/extended_layout.h"
#include "arithmetic/single_layout.h"
#include "arithmetic/uint128.h"

namespace loan {
namespace {

using u64 = std::uint64_t;

// The class of a value, as the arithmetic needs it.
enum class kind { zero, finite, infinite, nan };

// A finite non-zero value sig * 2^(lead - 63), with bit 63 of sig set: lead is the exponent of
// its leading bit.
struct unpacked {
    bool negative;
    int lead;
    u64 sig;
};

bool sign_of(soft_extended x) {
    return sign_of_word(x.sign_exponent());
}
int biased_of(soft_extended x) {
    return biased_exponent_of_word(x.sign_exponent());
}

kind kind_of(soft_extended x) {
    const int biased = biased_of(x);
    if (biased == extended_max_biased) {
        return (x.significand() & ~extended_integer_bit) == 0 ? kind::infinite : kind::nan;
    }
    return x.significand() == 0 ? kind::zero : kind::finite;
}

unpacked unpack(soft_extended x) {
    const int biased = biased_of(x);
    const int shift = std::countl_zero(x.significand());
    // A subnormal has the exponent of the smallest normal.
    const int lead = unit_exponent(biased) + extended_fraction_bits - shift;
    return {sign_of(x), lead, x.significand() << shift};
}

soft_extended make(bool negative, int biased, u64 sig) {
    return soft_extended::from_bits(pack_sign_exponent(negative, biased), sig);
}

soft_extended zero(bool negative) {
    return make(negative, 0, 0);
}
soft_extended infinity(bool negative) {
    return make(negative, extended_max_biased, extended_integer_bit);
}
// What an invalid operation gives: the negative quiet not-a-number with no payload.
soft_extended default_nan() {
    return make(true, extended_max_biased, extended_integer_bit | extended_quiet_bit);
}

// Rounds m * 2^(lead - 127), m not zero, to the extended format.
soft_extended pack(bool negative, uint128 m, int lead) {
    const int shift = 128 - bit_width(m);
    const rounded r = round_to(m << shift, lead - shift, extended_format);
    if (r.biased >= extended_max_biased) {
        return infinity(negative);
    }
    return make(negative, r.biased, r.significand);
}

// The x87 rule for an operation with a not-a-number operand: a signalling one is made quiet;
// of two, a quiet one is preferred to a signalling one, then the larger significand.
soft_extended propagate_nan(soft_extended a, soft_extended b) {
    const auto quiet = [](soft_extended x) {
        return soft_extended::from_bits(x.sign_exponent(), x.significand() | extended_quiet_bit);
    };
    const bool a_nan = kind_of(a) == kind::nan;
    const bool b_nan = kind_of(b) == kind::nan;
    if (a_nan && b_nan) {
        const bool a_quiet = (a.significand() & extended_quiet_bit) != 0;
        const bool b_quiet = (b.significand() & extended_quiet_bit) != 0;
        if (a_quiet != b_quiet) {
            return a_quiet ? a : b;
        }
        if (a.significand() != b.significand()) {
            return quiet(a.significand() > b.significand() ? a : b);
        }
        return quiet(a.sign_exponent() < b.sign_exponent() ? a : b);
    }
    return quiet(a_nan ? a : b);
}

// Sum of two finite non-zero values.
soft_extended add_finite(unpacked a, unpacked b) {
    if (b.lead > a.lead || (b.lead == a.lead && b.sig > a.sig)) {
        const unpacked larger = b;
        b = a;
        a = larger;
    }
    const uint128 big = static_cast<uint128>(a.sig) << 63;  // the value is big * 2^(a.lead - 126)
    uint128 small = static_cast<uint128>(b.sig) << 63;
    const int distance = a.lead - b.lead;
    if (distance >= 128) {
        small = 1;  // only its stickiness counts
    } else if (distance > 0) {
        const bool lost = (small & ((static_cast<uint128>(1) << distance) - 1)) != 0;
        small = (small >> distance) | (lost ? 1 : 0);
    }
    const uint128 sum = a.negative == b.negative ? big + small : big - small;
    if (sum == 0) {
        return zero(false);  // exact cancellation gives +0 when rounding to nearest
    }
    return pack(a.negative, sum, a.lead + 1);
}

// The double format, and an encoding of a binary format taken apart.
constexpr binary_format double_format{52, 1023};

struct encoding {
    bool negative;
    int biased;
    u64 fraction;
};

// The exact extended value of an encoding (a signalling not-a-number comes out quiet).
soft_extended widen(encoding e, binary_format f) {
    const int max_biased = f.max_biased();
    if (e.biased == max_biased) {
        return e.fraction == 0
                   ? infinity(e.negative)
                   : make(e.negative, extended_max_biased,
                          extended_integer_bit | extended_quiet_bit |
                              (e.fraction << (extended_fraction_bits - f.fraction_bits)));
    }
    if (e.biased == 0 && e.fraction == 0) {
        return zero(e.negative);
    }
    // A subnormal has the exponent of the smallest normal and no integer bit.
    const int lead = e.biased == 0 ? f.min_exponent() : e.biased - f.bias;
    const u64 sig = e.biased == 0 ? e.fraction : (e.fraction | (u64{1} << f.fraction_bits));
    return pack(e.negative, static_cast<uint128>(sig) << (127 - f.fraction_bits), lead);
}

// The value rounded to the format, to nearest with ties to even, infinite past its range; a
// not-a-number keeps the top of its payload and comes out quiet.
encoding narrow(soft_extended x, binary_format f) {
    const bool negative = sign_of(x);
    const int max_biased = f.max_biased();
    const u64 fraction_mask = (u64{1} << f.fraction_bits) - 1;
    switch (kind_of(x)) {
        case kind::nan:
            return {negative, max_biased,
                    (u64{1} << (f.fraction_bits - 1)) |
                        ((x.significand() >> (extended_fraction_bits - f.fraction_bits)) &
                         fraction_mask)};
        case kind::infinite:
            return {negative, max_biased, 0};
        case kind::zero:
            return {negative, 0, 0};
        case kind::finite:
            break;
    }
    const unpacked u = unpack(x);
    const rounded r = round_to(static_cast<uint128>(u.sig) << 64, u.lead, f);
    if (r.biased >= max_biased) {
        return {negative, max_biased, 0};
    }
    return {negative, r.biased, r.significand & fraction_mask};
}

}  // namespace

soft_extended::soft_extended(float value) {
    const single_fields fields = single_fields_of(std::bit_cast<std::uint32_t>(value));
    *this = widen({fields.negative, fields.biased_exponent, fields.fraction}, single_format);
}

soft_extended::soft_extended(double value) {
    const u64 bits = std::bit_cast<u64>(value);
    *this = widen(
        {(bits >> 63) != 0, static_cast<int>((bits >> 52) & 0x7FFU), bits & ((u64{1} << 52) - 1)},
        double_format);
}

bool soft_extended::is_nan() const {
    return kind_of(*this) == kind::nan;
}

soft_extended::operator float() const {
    const encoding e = narrow(*this, single_format);
    return std::bit_cast<float>(
        single_bits(e.negative, e.biased, static_cast<std::uint32_t>(e.fraction)));
}

soft_extended::operator double() const {
    const encoding e = narrow(*this, double_format);
    return std::bit_cast<double>((e.negative ? u64{1} : 0U) << 63 |
                                 static_cast<u64>(e.biased) << 52 | e.fraction);
}

soft_extended operator+(soft_extended a, soft_extended b) {
    const kind ka = kind_of(a);
    const kind kb = kind_of(b);
    if (ka == kind::nan || kb == kind::nan) {
        return propagate_nan(a, b);
    }
    if (ka == kind::infinite || kb == kind::infinite) {
        if (ka == kind::infinite && kb == kind::infinite && sign_of(a) != sign_of(b)) {
            return default_nan();
        }
        return ka == kind::infinite ? a : b;
    }
    if (ka == kind::zero || kb == kind::zero) {
        if (ka == kind::zero && kb == kind::zero) {
            return zero(sign_of(a) && sign_of(b));
        }
        return ka == kind::zero ? b : a;
    }
    return add_finite(unpack(a), unpack(b));
}

soft_extended operator-(soft_extended a, soft_extended b) {
    if (kind_of(a) == kind::nan || kind_of(b) == kind::nan) {
        return propagate_nan(a, b);
    }
    return a + -b;
}

soft_extended operator*(soft_extended a, soft_extended b) {
    const kind ka = kind_of(a);
    const kind kb = kind_of(b);
    if (ka == kind::nan || kb == kind::nan) {
        return propagate_nan(a, b);
    }
    const bool negative = sign_of(a) != sign_of(b);
    if (ka == kind::infinite || kb == kind::infinite) {
        return (ka == kind::zero || kb == kind::zero) ? default_nan() : infinity(negative);
    }
    if (ka == kind::zero || kb == kind::zero) {
        return zero(negative);
    }
    const unpacked ua = unpack(a);
    const unpacked ub = unpack(b);
    // The exact product sig_a * sig_b * 2^(lead_a + lead_b - 126), with bit 126 or 127 set.
    return pack(negative, static_cast<uint128>(ua.sig) * ub.sig, ua.lead + ub.lead + 1);
}

soft_extended operator/(soft_extended a, soft_extended b) {
    const kind ka = kind_of(a);
    const kind kb = kind_of(b);
    if (ka == kind::nan || kb == kind::nan) {
        return propagate_nan(a, b);
    }
    const bool negative = sign_of(a) != sign_of(b);
    if (ka == kind::infinite) {
        return kb == kind::infinite ? default_nan() : infinity(negative);
    }
    if (kb == kind::infinite) {
        return zero(negative);
    }
    if (kb == kind::zero) {
        return ka == kind::zero ? default_nan() : infinity(negative);
    }
    if (ka == kind::zero) {
        return zero(negative);
    }
    const unpacked ua = unpack(a);
    const unpacked ub = unpack(b);
    // 64 quotient bits from a numerator scaled to give a quotient in [2^63, 2^64), then 64
    // more from the remainder, with whatever is left as a sticky bit.
    const int scale = ua.sig >= ub.sig ? 63 : 64;
    const uint128 numerator = static_cast<uint128>(ua.sig) << scale;
    const uint128 high = numerator / ub.sig;
    const uint128 remainder = numerator % ub.sig;
    const uint128 low = (remainder << 64) / ub.sig;
    const bool inexact = (remainder << 64) % ub.sig != 0;
    const uint128 quotient = (high << 64) | low | (inexact ? 1 : 0);
    return pack(negative, quotient, ua.lead - ub.lead + 63 - scale);
}

std::partial_ordering operator<=>(soft_extended a, soft_extended b) {
    const kind ka = kind_of(a);
    const kind kb = kind_of(b);
    if (ka == kind::nan || kb == kind::nan) {
        return std::partial_ordering::unordered;
    }
    if (ka == kind::zero && kb == kind::zero) {
        return std::partial_ordering::equivalent;
    }
    // Order the encodings of the magnitudes, then apply the signs.
    const auto magnitude = [](soft_extended x, kind k) {
        return k == kind::zero ? static_cast<uint128>(0)
                               : (static_cast<uint128>(biased_of(x)) << 64) | x.significand();
    };
    const bool na = ka != kind::zero && sign_of(a);
    const bool nb = kb != kind::zero && sign_of(b);
    if (na != nb) {
        return na ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const uint128 ma = magnitude(a, ka);
    const uint128 mb = magnitude(b, kb);
    if (ma == mb) {
        return std::partial_ordering::equivalent;
    }
    return (ma < mb) != na ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace loan
