#!/usr/bin/env python3
"""Writes the schedule tests' expectations, worked out with Python's exact fractions:
  schedule_tables.py cases   tests/schedule_cases.inc: terms with their stored n, r and x and
                             their schedule (or the reason there is none)
  schedule_tables.py drawn   tests/schedule_drawn.txt: loans drawn at random, each as its four
                             terms on a line, the CSV that `loan --csv` writes for them, and an
                             empty line
The report's values: a term is its typed value rounded to single precision; n = store(y * m);
r = store(ir / (m * 100) + 1); g = r^n rounded once to the extended format (64-bit significand);
x = store(((g * p) * (r - 1)) / (g - 1)), each operation rounded to the extended format, or
x = store(p / n) when r is 1; a store rounds to single precision.
The schedule takes the four terms AMOUNT RATE YEARS PER_YEAR at their exact values (a decimal
text as the fraction it writes, a hexadecimal one at its binary value) and the report's x, in
whole thousandths. There is none, for the first of these reasons that applies:
  term_not_held         a term is not finite, or past what is held exactly: a decimal of more
                        than 19 significant digits or of magnitude outside 10^-40 to below
                        10^41; a hexadecimal of more than 16 digits from its first nonzero digit
                        to its last or of magnitude outside 2^-128 to below 2^128 (0 is held)
  no_periods            YEARS x PER_YEAR is not above 0
  payment_not_finite    x is infinite or not a number
  rate_below_minus_one  the rate of a period, RATE / (100 x PER_YEAR), is below -1
  too_many_periods      there would be more than 100000 periods: YEARS x PER_YEAR, or the next
                        whole number above it
  figure_too_large      the opening balance (AMOUNT) or the payment (x), or a figure or a running
                        total of a row, reaches 10^15
  not_paying_off        a period before the last does not bring the balance nearer 0
Each period's interest is the balance times the rate of a period; owed = balance + interest. The
period is the last when it is the last of the periods or when the payment reaches what is owed
(at least it when owed is above 0, at most it when below 0, and always when 0 is owed): it pays
what is owed and leaves 0, and the schedule ends there. Any other period pays the payment: its
principal is the payment less the interest, and the balance after it is what was owed less the
payment. Every figure is rounded to whole thousandths. All rounding, here and above, is to
nearest with ties to even."""
import decimal
import math
import random
import re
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


DECIMAL = re.compile(r"([+-]?)(?=\.?[0-9])([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?")
HEXADECIMAL = re.compile(
    r"([+-]?)0[xX](?=\.?[0-9a-fA-F])([0-9a-fA-F]*)(?:\.([0-9a-fA-F]*))?(?:[pP]([+-]?[0-9]+))?")
NOT_FINITE = {"inf": INF, "infinity": INF, "nan": NAN}

DECIMAL_DIGITS = 19  # the most significant digits of a held decimal term
DECIMAL_RANGE = (F(10) ** -40, F(10) ** 41)  # a held term's magnitude (but 0): from, below
HEXADECIMAL_DIGITS = 16
HEXADECIMAL_RANGE = (F(2) ** -128, F(2) ** 128)


def exact(text):
    """A typed term's exact value (a fraction, or "inf", "-inf", "nan" or "-nan" for the texts of
    those) and whether the schedule holds it."""
    sign, word = ("-", text[1:]) if text[:1] == "-" else ("", text.lstrip("+"))
    if word.lower() in NOT_FINITE:
        return sign + NOT_FINITE[word.lower()], False
    hexadecimal = HEXADECIMAL.fullmatch(text)
    if hexadecimal:
        base, most, bounds = 16, HEXADECIMAL_DIGITS, HEXADECIMAL_RANGE
        sign, whole, fraction, exponent = hexadecimal.groups()
        scale = F(2) ** int(exponent or "0")
    else:
        decimal_text = DECIMAL.fullmatch(text)
        assert decimal_text, text
        base, most, bounds = 10, DECIMAL_DIGITS, DECIMAL_RANGE
        sign, whole, fraction, exponent = decimal_text.groups()
        scale = F(10) ** int(exponent or "0")
    digits = whole + (fraction or "")
    value = F(int(digits, base), base ** len(fraction or "")) * scale
    if sign == "-":
        value = -value
    held = len(digits.strip("0")) <= most and (value == 0 or bounds[0] <= abs(value) < bounds[1])
    return value, held


def term(text):
    """A term as the number reader stores it: its exact value rounded to single precision."""
    value, _ = exact(text)
    return value if isinstance(value, str) else single(value)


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
    """n, r and x of the terms (finite r, n of at most 10^5; or n = 0)."""
    n = single(ext(y * m))
    if m == 0:  # ir / 0: an infinity with the sign of ir (m being +0), or not a number
        r = INF if ir > 0 else "-inf" if ir < 0 else NAN
    else:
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


def divide_even(a, b):
    """a / b (b > 0) rounded to the nearest integer, ties to even."""
    quotient, rest = divmod(a, b)
    if 2 * rest > b or (2 * rest == b and quotient % 2 == 1):
        return quotient + 1
    return quotient


def schedule(texts, x):
    """The schedule of the typed terms with the report's payment x: (reason, number of rows,
    totals, rows, stalled period), each figure in thousandths. Without a schedule the number of
    rows is 0 and the totals are None; the stalled period is (period, payment, interest) for
    not_paying_off, else zeros."""
    values = [exact(text) for text in texts]

    def none_with(reason, stalled=(0, 0, 0)):
        return reason, 0, None, [], stalled

    if not all(held for _, held in values):
        return none_with("term_not_held")
    amount, rate_percent, years, per_year = (value for value, _ in values)
    if years * per_year <= 0:
        return none_with("no_periods")
    if not isinstance(x, F):
        return none_with("payment_not_finite")
    rate = rate_percent / (100 * per_year)
    if rate < -1:
        return none_with("rate_below_minus_one")
    periods = math.ceil(years * per_year)
    if periods > MAX_PERIODS:
        return none_with("too_many_periods")
    balance = round_even(amount * 1000)
    pay = round_even(x * 1000)
    if abs(balance) >= LIMIT or abs(pay) >= LIMIT:
        return none_with("figure_too_large")
    rows = []
    totals = [0, 0, 0]
    for period in range(1, periods + 1):
        interest = divide_even(balance * rate.numerator, rate.denominator)
        owed = balance + interest
        last = period == periods or (pay >= owed if owed > 0 else pay <= owed if owed < 0 else True)
        if last:
            row = (period, owed, interest, balance, 0)
        else:
            row = (period, pay, interest, pay - interest, owed - pay)
        if any(abs(v) >= LIMIT for v in row[1:]):
            return none_with("figure_too_large")
        if not last and abs(row[4]) >= abs(balance):
            return none_with("not_paying_off", (period, pay, interest))
        totals = [totals[0] + row[1], totals[1] + row[2], totals[2] + row[3]]
        if any(abs(v) >= LIMIT for v in totals):
            return none_with("figure_too_large")
        rows.append(row)
        if last:
            break
        balance = row[4]
    return "none", len(rows), totals, rows, (0, 0, 0)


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
    ("10000", "8", "10", "12"),  # the typical loan: 120 periods, the last one pays a little less
    ("200000", "6.5", "30", "12"),  # the float r is not 1 + 6.5/1200: the interest takes 65/12000
    ("123456.78", "4.875", "30", "12"),  # an amount in cents, a rate in thousandths of a percent
    ("1000", "10", "1", "1"),  # one period
    ("10000", "0", "1", "12"),  # a zero rate: r = 1, x = p / n
    ("10000", "0.00005", "1", "12"),  # r = 1 too, but the rate is not 0: each interest rounds to 0
    ("10000", "0.0001", "1", "12"),  # r the next value above 1; the first interest rounds to 1
    ("-10000", "8", "1", "12"),  # a negative amount
    ("10000", "-8", "1", "12"),  # a negative rate
    ("-10000", "-8", "1", "12"),  # a negative amount with a negative rate
    ("-10000", "0", "1", "12"),  # a negative amount with a zero rate
    ("10000", "8", "-10", "-12"),  # YEARS and PER_YEAR both negative: 120 periods, rate -8/1200
    ("8000", "7", "2.5", "12"),  # 2.5 years: 30 periods, whole
    ("10000", "8", "2.5", "1"),  # YEARS x PER_YEAR = 2.5: three periods
    ("10000", "8", "0.1", "12"),  # 0.1 x 12 = 1.2 exactly: two periods
    ("10000", "8", "0.5", "1"),  # 0.5: one period, which pays less than x
    ("10000", "6", "1.2", "365"),  # 1.2 x 365 = 438 periods exactly, the float n a little more
    ("10000", "6", "0.6", "365"),  # 0.6 x 365 = 219 periods exactly
    ("40", "-22", "2.00001", "12"),  # 24.00012: 25 periods, but the 24th pays the balance off
    ("24880", "2071", "2.00001", "52"),  # x x 1000 = 9908937.5, to even: the first interest
    ("24880", "2070", "2", "52"),  # the payment is below the first interest: not paying off
    ("1000", "1000", "5", "12"),  # x x 1000 rounds to the first interest: not paying off
    ("0", "8", "10", "12"),  # an amount of 0: one row of zeros, 0 owed being paid at once
    ("0.01", "5", "1", "12"),  # a payment of 0.001 with no interest: 10 rows of the 12 periods
    ("0.001", "8", "1", "12"),  # x rounds to 0: the first period pays nothing off
    ("0.0004", "8", "1", "12"),  # an amount that rounds to 0: one row of zeros
    ("0.001", "50", "1", "1"),  # a tie in the interest: 0.0005 rounds to 0.000 (even)
    ("0.003", "50", "2", "1"),  # 0.0015 rounds to 0.002 (even)
    ("0.005", "100", "3", "1"),  # a rate of 100 % a period: the interest is the balance
    ("1000", "-1200", "1", "12"),  # a rate of exactly -1 a period: 0 owed, paid in the first row
    ("1000", "-2300", "1", "12"),  # a rate below -1 a period, x finite
    ("1000", "-2400", "1", "12"),  # r = -1: g - 1 = 0, x infinite, found before the rate of -2
    ("1000", "2400", "1", "12"),  # a rate of 2 a period: r = 3, a whole r
    ("100", "-99.999", "1", "1"),  # a rate of -0.99999: the interest nearly the whole balance
    ("10000", "8", "0", "12"),  # YEARS 0: no periods, no payment
    ("10000", "8", "-1", "12"),  # YEARS x PER_YEAR below 0
    ("10000", "8", "10", "-12"),  # below 0 from PER_YEAR
    ("10000", "8", "10", "0"),  # PER_YEAR 0: no periods (x not a number, r infinite)
    ("1000", "8", "1e-40", "1e-40"),  # 10^-80 periods is above 0, but the float n is 0: x is nan
    ("0x2710", "8", "10", "12"),  # a hexadecimal amount: 10000, the typical loan
    ("0X2710", "8", "10", "0xc"),  # either case of the x: the same loan
    ("10000", "0x1.Ap2", "30", "12"),  # a hexadecimal rate with a point and an exponent: 6.5
    ("-0x1.388p13", "8", "1", "12"),  # a negative hexadecimal amount: -10000
    ("1234567890.123456789", "8", "10", "12"),  # 19 significant digits: held, to the last digit
    ("1234567890.1234567891", "8", "10", "12"),  # 20 significant digits: not held
    ("000010000.000000000000000000000", "8", "10", "12"),  # zeros at the ends do not count
    ("10000", "8", "10", "12.000000000000000000000000"),  # nor at the end of PER_YEAR
    ("1e-40", "8", "10", "12"),  # the smallest held magnitude: one row of zeros
    ("1e-41", "8", "10", "12"),  # below it: not held
    ("10000", "1e-40", "1", "12"),  # the smallest held rate: each interest rounds to 0
    ("10000", "1e-41", "1", "12"),  # a rate below it: not held
    ("9.9e40", "0", "10", "12"),  # a held amount beyond the float range: x is infinite
    ("1e41", "0", "10", "12"),  # 10^41: not held
    ("0x1.000000000000001p0", "8", "10", "12"),  # 16 significant hexadecimal digits: held
    ("0x1.0000000000000001p0", "8", "10", "12"),  # 17: not held
    ("0x1p-128", "8", "10", "12"),  # the smallest held hexadecimal magnitude: one row of zeros
    ("0x1p-129", "8", "10", "12"),  # below it: not held
    ("0x1.fffffffffffffffp127", "0", "10", "12"),  # the largest held: its float is infinite
    ("0x1p128", "0", "10", "12"),  # 2^128: not held
    ("nan", "8", "10", "12"),  # an amount not a number: not held
    ("inf", "0", "10", "12"),  # an infinite amount: not held
    ("-Infinity", "0", "10", "12"),  # the long spelling, any case, with a sign: not held
    ("1000", "0", "100000", "1"),  # 100000 periods, the most
    ("1000", "0", "99999.5", "1"),  # 100000 periods from a fractional YEARS x PER_YEAR
    ("1000", "0", "8333.3333333333", "12"),  # 99999.9999999996 exactly: 100000 periods
    ("1000", "0", "8333.3333333334", "12"),  # 100000.0000000008: 100001, the float n 100000
    ("1000", "0", "100000.5", "1"),  # 100001 periods: too many
    ("1000", "0", "100001", "1"),  # too many
    ("1000000000000000", "0", "100001", "1"),  # too many periods before a figure too large
    ("999999986991104", "0", "1", "1"),  # the largest single value below 10^15: a schedule
    ("1000000054099968", "0", "1", "1"),  # the next one up: too large
    ("999999999999999.9995", "0", "1", "1"),  # the opening balance's tie rounds up to 10^15
    ("900000000000000", "10", "1", "1"),  # every figure and total below 10^15
    ("900000000000000", "20", "1", "2"),  # every row below 10^15, the total payments above
    ("900000000000000", "20", "10", "1"),  # the payment below 10^15, what is owed above
    ("1", "1e30", "1", "1"),  # a payment beyond 10^15 from a tiny amount
    ("1e-30", "1", "1", "12"),  # an amount below half a thousandth: one row of zeros
]

# The rows kept for a long schedule: its first and last ones.
KEPT_ROWS = 400


def cases():
    out = [
        "// Written by tools/schedule_tables.py from exact fractions; do not edit.",
        "// The terms as typed; the stored n, r and x; the reason there is no schedule (or none);",
        "// the number of rows, the totals of the payments, interest and principal, and the rows",
        f"// (all of them up to {KEPT_ROWS} rows, else the first and the last); and the period",
        "// that does not bring the balance nearer 0, with its payment and interest",
        "// (not_paying_off). Figures are in thousandths. The schedule takes the terms at their",
        "// exact values and x rounded to thousandths; a period's interest is the balance times",
        "// RATE / (100 x PER_YEAR), rounded to thousandths with ties to even; a period pays the",
        "// payment, or what is owed when it is the last period or the payment reaches that, and",
        "// the rows end when the balance is paid.",
    ]
    for texts in CASES:
        p, ir, y, m = (term(t) for t in texts)
        n, r, x = payment_of(p, ir, y, m)
        reason, count, totals, rows, stalled = schedule(texts, x)
        if len(rows) > KEPT_ROWS:
            rows = [rows[0], rows[-1]]
        quoted = ", ".join(f'"{t}"' for t in texts)
        bits = ", ".join(f"0x{single_bits(v):08x}U" for v in (n, r, x))
        total_text = ", ".join(f"{v}LL" for v in totals) if totals else "0, 0, 0"
        out.append(f"{{{{{quoted}}}, {bits}, loan::no_schedule::{reason}, {count},")
        out.append(f" {{{total_text}}},")
        out.append(" {")
        for row in rows:
            out.append("  {" + ", ".join(f"{v}" + ("" if i == 0 else "LL")
                                         for i, v in enumerate(row)) + "},")
        out.append(" },")
        out.append(f" {{{stalled[0]}, {stalled[1]}LL, {stalled[2]}LL}}}},")
    return "\n".join(out) + "\n"


# The years and payments each year of a few drawn loans: 438, 32, 219, 63, 438 and 32 periods,
# the last period of 0.6 x 52 and 1.2 x 52 a part of one.
SHORT_TERMS = [("1.2", "365"), ("0.6", "52"), ("0.6", "365"), ("1.2", "52"), ("1.2", "365"),
               ("0.6", "52")]


def drawn():
    """Loans as people type them: amounts, rates, whole years and whole numbers of periods, and
    now and then a long loan or one paid daily or weekly over a fraction of years."""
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
        elif i % 50 == 23:  # daily or weekly payments over a fraction of years now and then
            years, per_year = SHORT_TERMS[i // 50]
        texts = (amount, rate, years, per_year)
        p, ir, y, m = (term(t) for t in texts)
        n, r, x = payment_of(p, ir, y, m)
        reason, _, _, rows, _ = schedule(texts, x)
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
