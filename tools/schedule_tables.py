#!/usr/bin/env python3
"""Writes the schedule tests' expectations, worked out with Python's exact fractions:
  schedule_tables.py cases   tests/schedule_cases.inc: terms with their stored n, r and x and
                             their schedule (or the reason there is none)
  schedule_tables.py drawn   tests/schedule_drawn.txt: loans drawn at random, each as its four
                             terms on a line, the CSV that `loan --csv` writes for them, and an
                             empty line
Every loan value is worked out as the program's rules say: a term is the decimal text rounded to
single precision; n = store(y * m); r = store(ir / (m * 100) + 1); g = r^n rounded once to the
extended format (64-bit significand); x = store(((g * p) * (r - 1)) / (g - 1)), each operation
rounded to the extended format, or x = store(p / n) when r is 1; a store rounds to single
precision. Rounding is to nearest with ties to even throughout. The schedule starts from p and x
rounded to thousandths and takes the rate r - 1 exactly; each interest is rounded to thousandths,
ties to even; the last period pays the whole balance."""
import decimal
import math
import random
import sys
from fractions import Fraction as F

SINGLE = (24, -149, 128)  # significand bits, exponent of the smallest subnormal's unit, overflow
EXTENDED = (64, -16445, 16384)

INF = "inf"
NAN = "nan"

LIMIT = 10**18  # 10^15 in thousandths
MAX_PERIODS = 100000


def round_even(q):
    """The integer nearest to the fraction q, ties to even."""
    floor = q.numerator // q.denominator
    rest = q - floor
    if rest > F(1, 2) or (rest == F(1, 2) and floor % 2 == 1):
        return floor + 1
    return floor


def round_to(q, form):
    """q rounded to the binary format `form`, to nearest with ties to even; an infinity (with its
    sign) beyond its range."""
    if not isinstance(q, F):
        return q
    if q == 0:
        return F(0)
    bits, least_unit, overflow = form
    sign = -1 if q < 0 else 1
    a = abs(q)
    exponent = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** exponent > a:
        exponent -= 1
    unit = max(exponent - bits + 1, least_unit)
    rounded = round_even(a / F(2) ** unit) * F(2) ** unit
    if rounded >= F(2) ** overflow:
        return INF if sign > 0 else "-inf"
    return sign * rounded


def single(q):
    return round_to(q, SINGLE)


def ext(q):
    return round_to(q, EXTENDED)


def term(text):
    """A term as the number reader stores it."""
    if text.lstrip("+-") in (INF, NAN):
        return text if text[0] == "-" else text.lstrip("+")
    return single(F(text))


def power(r, n):
    """r^n, rounded once to the extended format (r > 0, or n whole)."""
    if n == 0 or r == 1:
        return F(1)
    if n.denominator == 1:
        return ext(r ** n.numerator)
    assert r > 0
    decimal.getcontext().prec = 120
    d = decimal.Decimal
    value = (d(n.numerator) / d(n.denominator) * (d(r.numerator) / d(r.denominator)).ln()).exp()
    return ext(F(value))


def payment_of(p, ir, y, m):
    """n, r and x of the terms (finite r, n of at most 10^5)."""
    n = single(ext(y * m))
    r = single(ext(ext(ir / ext(m * 100)) + 1))
    if n == 0:
        return n, r, NAN
    if p in (NAN, "-nan"):
        return n, r, NAN
    if p in (INF, "-inf"):
        assert r == 1
        return n, r, p
    if r == 1:
        return n, r, single(ext(p / n))
    g = power(r, n)
    numerator = ext(ext(g * p) * ext(r - 1))
    denominator = ext(g - 1)
    if denominator == 0:  # r = -1 with n even: a division by zero
        return n, r, NAN if numerator == 0 else INF if numerator > 0 else "-inf"
    return n, r, single(ext(numerator / denominator))


def schedule(p, r, x, n):
    """(reason, periods, totals, rows), each figure in thousandths."""
    if not isinstance(n, F) or n <= 0:
        return "no_periods", 0, None, []
    if not isinstance(x, F):
        return "payment_not_finite", 0, None, []
    periods = math.ceil(n)
    if periods > MAX_PERIODS:
        return "too_many_periods", 0, None, []
    too_large = ("figure_too_large", 0, None, [])
    if not isinstance(p, F):
        return too_large
    balance = round_even(p * 1000)
    pay = round_even(x * 1000)
    if abs(balance) >= LIMIT or abs(pay) >= LIMIT:
        return too_large
    rate = r - 1
    rows = []
    totals = [0, 0, 0]
    for period in range(1, periods + 1):
        interest = round_even(balance * rate)
        if period == periods:
            principal = balance
            paid = principal + interest
        else:
            paid = pay
            principal = paid - interest
        balance -= principal
        row = (period, paid, interest, principal, balance)
        totals = [totals[0] + paid, totals[1] + interest, totals[2] + principal]
        if any(abs(v) >= LIMIT for v in list(row[1:]) + totals):
            return too_large
        rows.append(row)
    return "none", periods, totals, rows


def single_bits(value):
    """The encoding of a single-precision value."""
    if value == NAN:
        return 0x7FC00000
    if value == INF:
        return 0x7F800000
    if value == "-inf":
        return 0xFF800000
    sign = 0x80000000 if value < 0 else 0
    a = abs(value)
    if a == 0:
        return sign
    exponent = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** exponent > a:
        exponent -= 1
    if exponent < -126:
        return sign | int(a / F(2) ** -149)
    fraction = int((a / F(2) ** exponent - 1) * 2**23)
    return sign | (exponent + 127) << 23 | fraction


def thousandths(v):
    sign = "-" if v < 0 else ""
    return f"{sign}{abs(v) // 1000}.{abs(v) % 1000:03d}"


# The edge rows: each no-schedule reason, the limits on both sides, and the rules of the
# arithmetic one at a time.
CASES = [
    ("10000", "8", "10", "12"),  # the typical loan: 120 periods, the last one pays a little more
    ("1000", "10", "1", "1"),  # one period
    ("10000", "0", "1", "12"),  # a zero rate: r = 1, x = p / n
    ("10000", "0.00005", "1", "12"),  # a rate too small to register: r = 1 too
    ("10000", "0.0001", "1", "12"),  # r the next value above 1
    ("-10000", "8", "1", "12"),  # a negative amount
    ("10000", "-8", "1", "12"),  # a negative rate
    ("-10000", "-8", "1", "12"),  # both
    ("8000", "7", "2.5", "12"),  # 2.5 years: n = 30, whole
    ("10000", "8", "2.5", "1"),  # n = 2.5: three periods
    ("10000", "8", "0.1", "12"),  # n = 1.2: two periods
    ("10000", "8", "0.5", "1"),  # n = 0.5: one period
    ("0.001", "8", "1", "12"),  # the smallest amount: x rounds to 0, the last period pays it all
    ("0.0004", "8", "1", "12"),  # an amount that rounds to 0
    ("0.001", "50", "1", "1"),  # a tie in the interest: 0.0005 rounds to 0.000 (even)
    ("0.003", "50", "2", "1"),  # 0.0015 rounds to 0.002 (even)
    ("0.005", "100", "3", "1"),  # 0.005 x 1 whole; and a rate of 100 %
    ("1000", "-1200", "1", "12"),  # r = 0: the whole balance is the interest, negated
    ("1000", "-2300", "1", "12"),  # r below 0: a rate below -1
    ("1000", "-2400", "1", "12"),  # r = -1: g - 1 = 0, so x is infinite
    ("1000", "2400", "1", "12"),  # r = 3, a whole r
    ("10000", "8", "0", "12"),  # n = 0: no payment and no schedule
    ("10000", "8", "-1", "12"),  # n < 0
    ("10000", "8", "10", "-12"),  # n < 0 from m
    ("nan", "8", "10", "12"),  # x not a number
    ("inf", "0", "10", "12"),  # x infinite
    ("1000", "0", "100000", "1"),  # 100000 periods, the most
    ("1000", "0", "99999.5", "1"),  # 100000 periods from a fractional n
    ("1000", "0", "100000.5", "1"),  # 100001 periods: too many
    ("1000", "0", "100001", "1"),  # too many
    ("999999986991104", "0", "1", "1"),  # the largest single value below 10^15: a schedule
    ("1000000054099968", "0", "1", "1"),  # the next one up: too large
    ("900000000000000", "10", "1", "1"),  # every figure and total below 10^15
    ("900000000000000", "20", "1", "2"),  # every row below 10^15, the total payments above
    ("1", "1e30", "1", "1"),  # an interest beyond 10^15 from a tiny balance
    ("1e-30", "1", "1", "12"),  # an amount below half a thousandth
    ("100", "-99.999", "1", "1"),  # r far below 1: its rate exact to the last bit
]

# The rows kept for a long schedule: its first and last ones.
KEPT_ROWS = 400


def cases():
    out = [
        "// Written by tools/schedule_tables.py from exact fractions; do not edit.",
        "// The terms as typed; the stored n, r and x; the reason there is no schedule, or the",
        "// number of periods, the totals of the payments, interest and principal, and the rows",
        f"// (all of them up to {KEPT_ROWS} periods, else the first and the last), in thousandths.",
    ]
    for texts in CASES:
        p, ir, y, m = (term(t) for t in texts)
        n, r, x = payment_of(p, ir, y, m)
        reason, periods, totals, rows = schedule(p, r, x, n)
        if len(rows) > KEPT_ROWS:
            rows = [rows[0], rows[-1]]
        quoted = ", ".join(f'"{t}"' for t in texts)
        bits = ", ".join(f"0x{single_bits(v):08x}U" for v in (n, r, x))
        total_text = ", ".join(f"{v}LL" for v in totals) if totals else "0, 0, 0"
        out.append(f"{{{{{quoted}}}, {bits}, loan::no_schedule::{reason}, {periods},")
        out.append(f" {{{total_text}}},")
        out.append(" {")
        for row in rows:
            out.append("  {" + ", ".join(f"{v}" + ("" if i == 0 else "LL")
                                         for i, v in enumerate(row)) + "},")
        out.append(" }},")
    return "\n".join(out) + "\n"


def drawn():
    """Loans of whole numbers of periods: amounts, rates and years as people type them."""
    rng = random.Random(27)
    out = []
    for i in range(300):
        amount = f"{rng.randrange(1, 5000000) / 100:.2f}".rstrip("0").rstrip(".")
        if i % 10 == 0:
            rate = "0"
        elif i % 10 == 1:
            rate = f"-{rng.randrange(1, 1000) / 100:.2f}"
        else:
            rate = f"{rng.randrange(1, 2500) / 100:.2f}"
        years = str(rng.choice([1, 1, 2, 2, 3, 4, 5]))
        per_year = str(rng.choice([1, 2, 4, 12]))
        if i % 50 == 7:
            years, per_year = "30", "12"  # a long one now and then
        texts = (amount, rate, years, per_year)
        p, ir, y, m = (term(t) for t in texts)
        n, r, x = payment_of(p, ir, y, m)
        reason, _, _, rows = schedule(p, r, x, n)
        assert reason == "none", texts
        out.append(" ".join(texts))
        out.append("period,payment,interest,principal,balance")
        out += [",".join([str(row[0])] + [thousandths(v) for v in row[1:]]) for row in rows]
        out.append("")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if sys.argv[1:] == ["cases"]:
        sys.stdout.write(cases())
    elif sys.argv[1:] == ["drawn"]:
        sys.stdout.write(drawn())
    else:
        sys.exit("usage: schedule_tables.py cases | drawn")
