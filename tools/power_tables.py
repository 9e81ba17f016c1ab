#!/usr/bin/env python3
"""Writes src/arithmetic/power_tables.h: the constants of the integer power, each rounded down to
256 bits (one integer bit, 255 fraction bits), from Python's exact decimal arithmetic at 120 digits."""
import decimal
import sys

decimal.getcontext().prec = 120
D = decimal.Decimal
LN2 = D(2).ln()
FRACTION_BITS = 255


def fixed(value):
    """value (0 <= value < 2) rounded down to 255 fraction bits, as four 64-bit limbs, most
    significant first."""
    assert D(0) <= value < D(2)
    bits = int((value * (D(2) ** FRACTION_BITS)).to_integral_value(rounding=decimal.ROUND_FLOOR))
    return [(bits >> (64 * (3 - i))) & (2**64 - 1) for i in range(4)]


def log2(x):
    return x.ln() / LN2


def exp2(x):
    return (x * LN2).exp()


def table(name, values, comment):
    lines = [f"// {comment}", f"inline constexpr limbs256 {name}[{len(values)}] = {{"]
    for v in values:
        lines.append("    {" + ", ".join(f"0x{limb:016x}U" for limb in fixed(v)) + "},")
    lines.append("};")
    return "\n".join(lines)


def factorial(k):
    result = 1
    for i in range(2, k + 1):
        result *= i
    return result


out = [
    "// Constants of the integer power: logarithms, reciprocals and powers of two at two levels",
    "// of 128 steps each, series coefficients and the range bound, all rounded down to",
    "// 256 bits with one integer bit. Written by tools/power_tables.py; do not edit.",
    "#pragma once",
    "",
    "#include <array>",
    "#include <cstdint>",
    "",
    "namespace loan::power_tables {",
    "",
    "// Four 64-bit limbs, most significant first: the value is the 256-bit integer times 2^-255.",
    "using limbs256 = std::array<std::uint64_t, 4>;",
    "",
    table("log2_coarse", [log2(1 + D(i) / 128) for i in range(128)], "log2(1 + i / 2^7)"),
    table("inverse_coarse", [1 / (1 + D(i) / 128) for i in range(128)], "1 / (1 + i / 2^7)"),
    table("log2_fine", [log2(1 + D(i) / 2**14) for i in range(128)], "log2(1 + i / 2^14)"),
    table("inverse_fine", [1 / (1 + D(i) / 2**14) for i in range(128)], "1 / (1 + i / 2^14)"),
    table("exp2_coarse", [exp2(D(i) / 128) for i in range(128)], "2^(i / 2^7)"),
    table("exp2_fine", [exp2(D(i) / 2**14) for i in range(128)], "2^(i / 2^14)"),
    table("log2_series", [D(0)] + [1 / (D(k) * LN2) for k in range(1, 24)],
          "log2 e / k (0 for k = 0): the coefficients of log2(1 + u)"),
    table("exp2_series", [LN2 ** k / D(factorial(k)) for k in range(24)],
          "(ln 2)^k / k!: the coefficients of 2^z"),
    table("range_bound", [D("709.78125") / LN2 - 1023],
          "709.78125 / ln 2 - 1023 (the double range bound on n log2|r|)"),
    "",
    "}  // namespace loan::power_tables",
    "",
]
sys.stdout.write("\n".join(out))
