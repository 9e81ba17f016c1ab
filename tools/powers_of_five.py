#!/usr/bin/env python3
"""Writes src/arithmetic/powers_of_five.h: 5^q for q from -64 to 38 as 128-bit significands with
the top bit set, 5^q = T 2^b with T from 2^127 to 2^128, exact for q >= 0 (5^38 < 2^128) and
rounded down for q < 0, from Python's exact integers. Checks that the header's formula for b,
floor(q log2 5) - 127 as (q 152170) >> 16 minus 127, holds for every q of the table."""

FIRST, LAST = -64, 38


def significand_and_exponent(q):
    """(T, b) with 5^q = T 2^b, T of exactly 128 bits, rounded down where it is not exact."""
    if q >= 0:
        p = 5**q
        assert p.bit_length() <= 128
        shift = 128 - p.bit_length()
        return p << shift, -shift
    d = 5**-q
    # 2^k / d with 128 bits: k = 127 + bit_length(d), or one less when that gives 129 bits.
    k = 127 + d.bit_length()
    t = (1 << k) // d
    if t.bit_length() > 128:
        k -= 1
        t = (1 << k) // d
    assert t.bit_length() == 128
    return t, -k


lines = [
    "// 5^q for q from powers_of_five_first to powers_of_five_last, each as a 128-bit significand",
    "// T from 2^127 to 2^128 with 5^q = T 2^(floor(q log2 5) - 127): exact for q >= 0, rounded",
    "// down for q < 0. Written by tools/powers_of_five.py; do not edit.",
    "#pragma once",
    "",
    "#include <cstdint>",
    "",
    "namespace loan {",
    "",
    f"inline constexpr int powers_of_five_first = {FIRST};",
    f"inline constexpr int powers_of_five_last = {LAST};",
    "",
    "// floor(q log2 5) for every q of the table.",
    "constexpr int floor_log2_power_of_five(int q) {",
    "    return (q * 152170) >> 16;",
    "}",
    "",
    "// The significand's high and low 64 bits.",
    "struct power_of_five {",
    "    std::uint64_t high;",
    "    std::uint64_t low;",
    "};",
    "",
    f"inline constexpr power_of_five powers_of_five[{LAST - FIRST + 1}] = {{",
]
for q in range(FIRST, LAST + 1):
    t, b = significand_and_exponent(q)
    assert (q * 152170) >> 16 == b + 127, q
    lines.append(f"    {{0x{t >> 64:016x}U, 0x{t & (2**64 - 1):016x}U}},  // 5^{q}")
lines += ["};", "", "}  // namespace loan"]
print("\n".join(lines))
