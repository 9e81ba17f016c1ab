#!/usr/bin/env python3
"""Writes the schedule tests' expectations, worked out with Python's exact fractions:
  schedule_tables.py cases   tests/schedule_cases.inc: terms with their stored n, r and x and
                             their schedule (or the reason there is none)
  schedule_tables.py drawn   tests/schedule_drawn.txt: loans drawn at random, each as its
                             arguments after --csv on a line (its four terms, or the what-if
                             options with the terms), the CSV that `loan --csv` writes for them,
                             and an empty line
  schedule_tables.py whatif  tests/schedule_whatif.inc: command lines of the what-if options
                             with the standard output and standard error of `loan` for them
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
nearest with ties to even.
The what-if options, in thousandths:
  --extra AMOUNT[@PERIOD]  AMOUNT (digits with a point and an exponent if wanted, no sign, rounded
                        to thousandths exactly) more in every period, or in PERIOD alone; the
                        amounts add up. A period's payment is the payment with its extras, paid
                        negative when the opening balance is below 0; the last-period test and
                        a row that is not the last take that payment. A period that does not
                        bring the balance nearer 0 leaves no schedule only when no extra is to
                        come: none in every period and none of a period's own after it within
                        the periods (an extra past them changes nothing). Each period checks, in
                        order, its interest, what is owed, its payment, then its principal and
                        the balance after, then whether it brings the balance nearer 0, then the
                        running totals.
  --payment PAYMENT     the term of a payment, from the terms AMOUNT RATE PER_YEAR and no float:
                        term_not_held for them, no_periods when PER_YEAR is not above 0,
                        rate_below_minus_one, figure_too_large for the opening balance; PAYMENT
                        each period with the opening balance's sign until the period that pays
                        what is owed, within 100000 periods (period 100000 is not the last for
                        being the 100000th): a loan not paid within them is too_many_periods.
  --yearly, -y          the rows a year of PER_YEAR periods each (the last year may be shorter),
                        when PER_YEAR is exactly a whole number from 1: the year, the sums of its
                        payments, interest and principal, the balance at its end; a sum that
                        reaches 10^15 is figure_too_large. Another PER_YEAR has no schedule by
                        years, once the reasons found before the rows are passed."""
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


def plan_of_terms(texts, x):
    """What the schedule of the four typed terms with the report's payment x starts from: the
    reason there is none found before its rows (or "none"), and the plan: the opening balance
    and the payment in thousandths, the rate of a period, the number of periods and PER_YEAR as
    a count of whole periods a year (0 when it is not a whole number from 1)."""
    values = [exact(text) for text in texts]
    if not all(held for _, held in values):
        return "term_not_held", None
    amount, rate_percent, years, per_year = (value for value, _ in values)
    if years * per_year <= 0:
        return "no_periods", None
    if not isinstance(x, F):
        return "payment_not_finite", None
    rate = rate_percent / (100 * per_year)
    if rate < -1:
        return "rate_below_minus_one", None
    periods = math.ceil(years * per_year)
    if periods > MAX_PERIODS:
        return "too_many_periods", None
    balance = round_even(amount * 1000)
    pay = round_even(x * 1000)
    if abs(balance) >= LIMIT or abs(pay) >= LIMIT:
        return "figure_too_large", None
    return "none", Plan(balance, pay, rate, periods, False, whole_per_year(per_year))


def plan_of_payment(texts, payment):
    """The plan of the term of a payment: the three typed terms AMOUNT RATE PER_YEAR and the
    payment in thousandths (at least 0), paid with the sign of the opening balance, for as many
    periods as it takes, up to MAX_PERIODS. No float is looked at."""
    values = [exact(text) for text in texts]
    if not all(held for _, held in values):
        return "term_not_held", None
    amount, rate_percent, per_year = (value for value, _ in values)
    if per_year <= 0:
        return "no_periods", None
    rate = rate_percent / (100 * per_year)
    if rate < -1:
        return "rate_below_minus_one", None
    balance = round_even(amount * 1000)
    if abs(balance) >= LIMIT:
        return "figure_too_large", None
    pay = -payment if balance < 0 else payment
    return "none", Plan(balance, pay, rate, MAX_PERIODS, True, whole_per_year(per_year))


class Plan:
    """What the rows start from: the opening balance and the payment in thousandths, the rate of
    a period (a fraction), the number of periods, whether they are only a bound (the term of a
    payment), and PER_YEAR as whole periods a year (0 when not whole)."""

    def __init__(self, opening, pay, rate, periods, until_paid, per_year):
        self.opening = opening
        self.pay = pay
        self.rate = rate
        self.periods = periods
        self.until_paid = until_paid  # the periods are a bound: not paid within them, no schedule
        self.per_year = per_year


def whole_per_year(per_year):
    """PER_YEAR as the periods of a year, when it is a whole number from 1 (any above
    MAX_PERIODS + 1 as that), else 0."""
    if per_year.denominator != 1 or per_year < 1:
        return 0
    return min(int(per_year), MAX_PERIODS + 1)


class Extras:
    """The extra payments, in thousandths: `every` in each period, `single` a period's own."""

    def __init__(self, every=0, single=None):
        self.every = every
        self.single = dict(single or {})
        self.given = False  # whether any --extra was given, even of 0

    def add(self, text):
        self.given = True
        amount_text, _, period_text = text.partition("@")
        amount = thousandths_of_text(amount_text)
        if period_text:
            period = int(period_text)
            assert 1 <= period <= MAX_PERIODS, text
            self.single[period] = self.single.get(period, 0) + amount
        else:
            self.every += amount


PLAIN_DECIMAL = re.compile(r"(?=\.?[0-9])([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?")


def thousandths_of_text(text):
    """A plain decimal (digits with a point and an exponent if wanted, no sign) rounded to
    thousandths, ties to even, exactly; below LIMIT."""
    plain = PLAIN_DECIMAL.fullmatch(text)
    assert plain, text
    whole, fraction, exponent = plain.groups()
    fraction = fraction or ""
    value = F(int(whole + fraction), 10 ** len(fraction)) * F(10) ** int(exponent or "0")
    amount = round_even(value * 1000)
    assert amount < LIMIT, text
    return amount


def run_rows(plan, extras=None):
    """The rows of a plan: (reason, rows, totals, stalled period), as schedule() gives them."""
    extras = extras or Extras()
    sign = -1 if plan.opening < 0 else 1
    rate = plan.rate
    periods = plan.periods
    # The last period with an extra of its own within the periods: a period before it that
    # does not bring the balance nearer 0 still has one to come.
    last_single = max((p for p in extras.single if p <= periods), default=0)
    balance = plan.opening
    rows = []
    totals = [0, 0, 0]
    for period in range(1, periods + 1):
        interest = divide_even(balance * rate.numerator, rate.denominator)
        if abs(interest) >= LIMIT:
            return "figure_too_large", [], None, (0, 0, 0)
        owed = balance + interest
        if abs(owed) >= LIMIT:
            return "figure_too_large", [], None, (0, 0, 0)
        pay = plan.pay + sign * (extras.every + extras.single.get(period, 0))
        if abs(pay) >= LIMIT:
            return "figure_too_large", [], None, (0, 0, 0)
        last = (period == periods and not plan.until_paid) or (
            pay >= owed if owed > 0 else pay <= owed if owed < 0 else True)
        if last:
            row = (period, owed, interest, balance, 0)
        else:
            row = (period, pay, interest, pay - interest, owed - pay)
            if abs(row[3]) >= LIMIT or abs(row[4]) >= LIMIT:
                return "figure_too_large", [], None, (0, 0, 0)
            to_come = period < periods and (extras.every != 0 or period < last_single)
            if abs(row[4]) >= abs(balance) and not to_come:
                return "not_paying_off", [], None, (period, pay, interest)
        totals = [totals[0] + row[1], totals[1] + row[2], totals[2] + row[3]]
        if any(abs(v) >= LIMIT for v in totals):
            return "figure_too_large", [], None, (0, 0, 0)
        rows.append(row)
        if last:
            return "none", rows, totals, (0, 0, 0)
        balance = row[4]
    assert plan.until_paid
    return "too_many_periods", [], None, (0, 0, 0)


def by_years(rows, per_year):
    """The rows a year of per_year periods each (the last year may be shorter): the year's
    number, the sums of its payments, interest and principal, and the balance at its end; None
    when a sum reaches LIMIT."""
    years = []
    for start in range(0, len(rows), per_year):
        part = rows[start:start + per_year]
        sums = [sum(row[i] for row in part) for i in (1, 2, 3)]
        if any(abs(v) >= LIMIT for v in sums):
            return None
        years.append((start // per_year + 1, *sums, part[-1][4]))
    return years


def schedule(texts, x):
    """The schedule of the typed terms with the report's payment x: (reason, number of rows,
    totals, rows, stalled period), each figure in thousandths. Without a schedule the number of
    rows is 0 and the totals are None; the stalled period is (period, payment, interest) for
    not_paying_off, else zeros."""
    reason, plan = plan_of_terms(texts, x)
    if plan is None:
        return reason, 0, None, [], (0, 0, 0)
    reason, rows, totals, stalled = run_rows(plan)
    return reason, len(rows), totals, rows, stalled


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
    return "\n".join(out) + "\n" + drawn_what_if()


def cents(value):
    """A figure as people type it: to the cent, without the zeros at its end."""
    return f"{value:.2f}".rstrip("0").rstrip(".")


# The most periods of a drawn what-if loan, and the longest argument line: "LOAN.EXE --csv " and
# " >> DRAWN.OUT" with it stay within the 127 characters of an MS-DOS command line.
DRAWN_ROWS = 400
DRAWN_LINE = 90


def drawn_what_if():
    """Loans with the what-if options, each as its arguments after --csv on a line, the CSV and
    an empty line: extras in every period, in single periods (now and then past the end) or
    both, the term of a payment with or without extras, and schedules by years; the options
    before the terms, or now and then after them; now and then a negative amount, whose extras
    and payment are paid negative."""
    rng = random.Random(1013)
    out = []
    for i in range(200):
        kind = i % 8
        magnitude = rng.randrange(10000, 5000000) / 100
        negative = i % 11 == 4
        amount = cents(-magnitude if negative else magnitude)
        if i % 10 == 0:
            rate = "0"
        elif i % 10 == 1:
            rate = f"-{rng.randrange(1, 1000) / 100:.2f}"
        else:
            rate = f"{rng.randrange(1, 2500) / 100:.2f}"
        years = str(rng.choice([1, 1, 2, 2, 3, 4, 5]))
        per_year = str(rng.choice([1, 2, 4, 12]))
        if i % 50 == 17:
            years, per_year = "30", "12"  # a long one now and then
        elif i % 50 == 33:  # weekly or daily payments over a fraction of years now and then
            years, per_year = [("1", "52"), ("0.6", "365"), ("1.5", "52"), ("0.5", "365")][i // 50]
        options = []
        if kind in (3, 4, 7):  # the term of a payment: paid off within about `within` periods
            within = rng.randrange(3, 61) if i % 50 != 17 else 360
            rate_of_period = float(rate) / (100 * float(per_year))
            payment = magnitude * (max(rate_of_period, 0) + 1 / within)
            pay = cents(math.ceil(payment * 100) / 100)
            options += ["--payment", pay]
            terms = [amount, rate, per_year]
            periods, x = within, float(pay)
        else:
            terms = [amount, rate, years, per_year]
            p, ir, y, m = (term(t) for t in terms)
            n, _, x = payment_of(p, ir, y, m)
            periods, x = math.ceil(F(years) * F(per_year)), abs(float(x))
        every = kind in (0, 2, 6) or (kind == 4 and i % 16 == 4)
        singles = {1: rng.randrange(1, 4), 2: 1, 4: 1, 6: i % 3 == 0, 7: i % 3 == 1}.get(kind, 0)
        if every:
            options += ["--extra", cents(x * rng.randrange(5, 100) / 100)]
        for _ in range(singles):
            period = rng.randrange(1, periods + 1) if rng.randrange(6) else periods + 10
            options += ["--extra", f"{cents(magnitude * rng.randrange(1, 30) / 100)}@{period}"]
        if kind in (5, 6, 7):
            options.insert(0, "--yearly" if i % 4 == 1 else "-y")
        args = terms + options if i % 7 == 3 else options + terms
        line = " ".join(args)
        assert len(line) < DRAWN_LINE, line
        csv, errors = loan_output(["--csv"] + args)
        assert errors == "", line
        assert csv.count("\n") - 1 <= DRAWN_ROWS, line
        out.append(line)
        out.append(csv)  # with its line end, and so followed by an empty line
    return "\n".join(out) + "\n"


# What the program writes for a command line of the what-if options.

REASON_TEXTS = {
    "term_not_held":
        "a term has more digits or a wider exponent than the schedule holds exactly",
    "no_periods": "the number of payments is not above zero",
    "payment_not_finite": "the payment is not a finite number",
    "rate_below_minus_one": "the rate of a period is below -100 %",
    "too_many_periods": "there would be more than 100000 payments",
    "figure_too_large": "a figure would reach 10^15 in magnitude",
}
NOT_WHOLE_YEARS = "the number of payments each year is not a whole number"
HEADERS = ("payment", "interest", "principal", "balance")


def reason_text(reason, stalled):
    if reason == "not_paying_off":
        period, pay, interest = stalled
        return (f"period {period}'s payment of {thousandths(pay)} does not reduce the balance: "
                f"its interest is {thousandths(interest)}")
    return REASON_TEXTS[reason]


def fixed3(value):
    """A single-precision value as C's "%.3f" writes it widened to double."""
    assert isinstance(value, F), value
    return format(float(value), ".3f")


def count_text(count, per_year):
    """A number of payments, in years and payments when PER_YEAR is whole."""
    if per_year == 0:
        return str(count)
    years, rest = divmod(count, per_year)
    parts = []
    if years:
        parts.append(f"{years} year" + ("s" if years != 1 else ""))
    if rest:
        parts.append(f"{rest} payment" + ("s" if rest != 1 else ""))
    return f"{count} ({' and '.join(parts)})"


def table_text(rows, totals, first_column):
    """The table: the first column right-aligned in 6, each figure column two blanks and then
    right-aligned to the widest of its header and its figures, the totals row's included."""
    columns = [[thousandths(row[i]) for row in rows] for i in (1, 2, 3, 4)]
    total_texts = [thousandths(v) for v in totals]
    widths = [max([len(header)] + [len(text) for text in column])
              for header, column in zip(HEADERS, columns)]
    widths = [max(width, len(text)) for width, text in zip(widths, total_texts)] + widths[3:]
    lines = [f"{first_column:>6}" + "".join(f"  {h:>{w}}" for h, w in zip(HEADERS, widths))]
    for index, row in enumerate(rows):
        lines.append(f"{row[0]:>6}" + "".join(f"  {column[index]:>{w}}"
                                              for column, w in zip(columns, widths)))
    lines.append(f"{'total':>6}" + "".join(f"  {t:>{w}}" for t, w in zip(total_texts, widths)))
    return "".join(line + "\n" for line in lines)


class CommandLine:
    """A command line of the cases: the options, each value its own argument, and the terms."""

    def __init__(self, args):
        self.table = self.csv = self.yearly = False
        self.extras = Extras()
        self.payment = None
        self.terms = []
        items = iter(args)
        for arg in items:
            if arg in ("-s", "--schedule"):
                self.table = True
            elif arg == "--csv":
                self.csv = True
            elif arg in ("-y", "--yearly"):
                self.yearly = True
            elif arg == "--extra":
                self.extras.add(next(items))
            elif arg == "--payment":
                self.payment = thousandths_of_text(next(items))
            else:
                self.terms.append(arg)
        assert len(self.terms) == (4 if self.payment is None else 3), args
        self.table = self.table or self.yearly

    def plan(self):
        """The reason found before the rows, and the plan."""
        if self.payment is not None:
            return plan_of_payment(self.terms, self.payment)
        return plan_of_terms(self.terms, self.report()[2])

    def report(self):
        """The report's single-precision p, n and x, and its t and pfi."""
        p, ir, y, m = (term(t) for t in self.terms)
        n, _, x = payment_of(p, ir, y, m)
        assert n != 0 and isinstance(x, F), self.terms  # no NAN or INF in the cases
        t = single(ext(x * n))
        pfi = single(ext(t - p))
        return p, n, x, t, pfi


def schedule_of(plan_reason, plan, extras, yearly):
    """(reason, stalled, rows by periods, rows in the grouping, totals) of a plan."""
    if plan is None:
        return plan_reason, (0, 0, 0), [], [], None
    reason, rows, totals, stalled = run_rows(plan, extras)
    grouped = rows
    if reason == "none" and yearly:
        grouped = by_years(rows, plan.per_year)
        if grouped is None:
            return "figure_too_large", (0, 0, 0), [], [], None
    return reason, stalled, rows, grouped, totals


def loan_output(args):
    """The standard output and the standard error of `loan ARGS`."""
    line = CommandLine(args)
    plan_reason, plan = line.plan()
    not_whole = line.yearly and plan is not None and plan.per_year == 0
    reason, stalled, rows, grouped, totals = schedule_of(
        plan_reason, plan, line.extras, line.yearly and not not_whole)
    if line.csv:
        out = ("year" if line.yearly else "period") + ",payment,interest,principal,balance\n"
        if not_whole:
            return out, f"loan: no schedule by years: {NOT_WHOLE_YEARS}\n"
        if reason != "none":
            return out, f"loan: no schedule: {reason_text(reason, stalled)}\n"
        for row in grouped:
            out += ",".join([str(row[0])] + [thousandths(v) for v in row[1:]]) + "\n"
        return out, ""
    out = []
    per_year = plan.per_year if plan is not None else 0
    if line.payment is not None:
        if reason != "none":
            return f"No schedule: {reason_text(reason, stalled)}\n", ""
        out.append(f"Number of payments is {count_text(len(rows), per_year)}")
        out.append(f"Last payment is {thousandths(rows[-1][1])}")
        out.append(f"Total amount of interest is {thousandths(totals[1])}")
        out.append(f"Total amount paid is {thousandths(totals[0])}")
    else:
        _, _, x, t, pfi = line.report()
        out.append(f"Amount for each payment is {fixed3(x)} ")
        out.append(f"Total amount of interest that you will pay is {fixed3(pfi)} ")
        out.append(f"Total amount that you will finally spend is {fixed3(t)} ")
    # The extras' lines follow the report whenever an extra is given, even one of 0. The term of
    # a payment has none: its lines count the extras.
    if line.payment is None and line.extras.given:
        if reason == "none":
            out.append("Number of payments with the extras is "
                       + count_text(len(rows), per_year))
            out.append(f"Last payment is {thousandths(rows[-1][1])}")
            out.append(f"Total amount of interest with the extras is "
                       f"{thousandths(totals[1])}")
            base_reason, base_stalled, _, _, base_totals = schedule_of(
                plan_reason, plan, Extras(), False)
            if base_reason == "none":
                out.append("Interest saved by the extras is "
                           + thousandths(base_totals[1] - totals[1]))
            else:
                out.append("Without the extras there is no schedule: "
                           + reason_text(base_reason, base_stalled))
        elif not line.table:
            out.append(f"No schedule: {reason_text(reason, stalled)}")
    text = "".join(o + "\n" for o in out)
    if line.table:
        if not_whole:
            text += f"No schedule by years: {NOT_WHOLE_YEARS}\n"
        elif reason != "none":
            text += f"No schedule: {reason_text(reason, stalled)}\n"
        else:
            text += table_text(grouped, totals, "year" if line.yearly else "period")
    return text, ""


# Command lines of the what-if options, each with what it shows.
WHAT_IF_CASES = [
    # The extras' lines
    (("--extra", "100", "10000", "8", "10", "12"),
     "100 more in every period of the typical loan: 54 payments, in years and payments"),
    (("--extra", "5000@12", "200000", "6", "30", "12"),
     "one extra of 5000 in the 12th period of a 30-year mortgage"),
    (("--extra", "50", "5000", "7", "2", "12"),
     "an extra in every period of a short loan"),
    (("--extra", "1000@3", "5000", "7", "2", "12"),
     "an extra in one period of the same loan"),
    (("--extra", "50", "--extra", "1000@3", "--extra", "200@3", "5000", "7", "2", "12"),
     "both: every period's, and two in period 3 that add up"),
    (("--extra", "0.0005", "10000", "8", "10", "12"),
     "an extra in every period of 0.0005 rounds to 0.000 (even): no extra, the report alone"),
    (("--extra", "0.0005@5", "10000", "8", "10", "12"),
     "one of period 5 that rounds to 0.000 is an extra all the same: the lines, nothing saved"),
    (("--extra", "0.0015@1", "10000", "8", "10", "12"),
     "an extra of 0.0015 rounds to 0.002 (even): the last payment 0.002 less"),
    (("--extra", "20000", "10000", "8", "10", "12"),
     "an extra that clears the loan in its first period: 1 payment, what is owed"),
    (("--extra", "100@500", "10000", "8", "10", "12"),
     "an extra past the schedule's end changes nothing"),
    (("--extra", "100@120", "10000", "8", "10", "12"),
     "an extra in the last period: that period pays what is owed all the same"),
    (("--extra", "10", "1000", "6", "0.5", "365"),
     "daily payments over half a year (183 periods): the payments, no whole year"),
    (("--extra", "100", "1000", "8", "4", "2.5"),
     "PER_YEAR not a whole number: the number of payments alone"),
    (("--extra", "100", "1200", "0", "1", "12", "-s"),
     "a zero rate with an extra, the option after the terms: six periods of 200"),
    (("-s", "--extra", "50", "1000", "-6", "1", "12"),
     "a negative rate with an extra"),
    (("-s", "--extra", "100", "--extra", "250@2", "-1000", "8", "1", "12"),
     "a negative amount: the extras are paid with the payment's sign"),
    (("-s", "--extra", "100", "1000", "8", "1", "12"),
     "the extras' lines and then the table with the extras"),
    (("--csv", "--extra", "100", "--extra", "300@4", "2000", "8", "2", "12"),
     "CSV with extras: the rows alone"),
    (("--csv", "--extra", "0.0015@1", "--extra", "0.0025@2", "1000", "10", "3", "1"),
     "the ties of two extras in the rows: 0.0015 and 0.0025 both round to 0.002"),
    # A schedule that does not bring the balance nearer 0
    (("--extra", "100", "1000", "1000", "5", "12"),
     "the payment is the first interest: no schedule without the extras, one with them"),
    (("--extra", "0.001", "1000", "1000", "5", "12"),
     "0.001 more in every period keeps the stalled loan going: the last period pays it off"),
    (("-s", "--extra", "0.0005", "1000", "1000", "5", "12"),
     "an extra in every period that rounds to 0 is none: the loan stalls in period 1"),
    (("-s", "--extra", "500@3", "1000", "1000", "5", "12"),
     "periods 1 and 2 stall, the extra of period 3 then pays the loan down"),
    (("--extra", "1@3", "1000", "1000", "5", "12"),
     "an extra to come lets periods 1 and 2 stall; period 4 stalls with none to come"),
    (("--csv", "--extra", "1@3", "1000", "1000", "5", "12"),
     "the same as CSV: the header, and the reason on standard error"),
    (("--extra", "0.0004@3", "1000", "1000", "5", "12"),
     "an extra of period 3 that rounds to 0 is still one to come: period 3 stalls"),
    (("--extra", "5@100", "1000", "1000", "5", "12"),
     "an extra past the last period is none to come: period 1 stalls"),
    # No schedule with the extras
    (("--extra", "999999999999999", "1000", "8", "1", "12"),
     "the extra takes the payment to 10^15: no schedule with it, no extras' lines"),
    (("-s", "--extra", "999999999999999", "1000", "8", "1", "12"),
     "the same with the table: its line of the reason alone"),
    (("--extra", "999999999999999@50", "1000", "8", "1", "12"),
     "the same extra in a period past the end changes nothing"),
    (("--extra", "100", "1234567890.1234567891", "8", "10", "12"),
     "a term the schedule does not hold: the report, then the reason"),
    # The term of a payment
    (("--payment", "150", "10000", "8", "12"),
     "the term of a payment: 89 payments in place of the report"),
    (("--payment", "66.667", "10000", "8", "12"),
     "a payment equal to the first interest: never paid, period 1 stalls"),
    (("--payment", "66.668", "10000", "8", "12"),
     "one thousandth above the first interest: paid off, after many periods"),
    (("--payment", "0.01", "1000", "0", "12"),
     "at a zero rate 0.01 pays 1000 in exactly 100000 periods, the most"),
    (("--payment", "0.009", "900", "0", "12"),
     "0.009 pays 900 in exactly 100000 periods too"),
    (("--payment", "0.01", "1000.01", "0", "12"),
     "100001 periods needed: too many"),
    (("--payment", "0.009", "1000", "0", "12"),
     "111112 periods needed: too many"),
    (("--payment", "0", "1000", "8", "12"),
     "a payment of 0: period 1 stalls"),
    (("--payment", "0", "0", "8", "12"),
     "nothing borrowed: one row of zeros"),
    (("--payment", "100", "1000", "8", "2.5"),
     "PER_YEAR not a whole number: the number of payments alone"),
    (("--payment", "100", "1000", "8", "0"),
     "PER_YEAR 0: no periods"),
    (("--payment", "100", "1000", "8", "-12"),
     "PER_YEAR below 0: no periods"),
    (("--payment", "100", "1000", "-2400", "12"),
     "a rate of -2 a period: below -100 %"),
    (("--payment", "100", "1e-41", "8", "12"),
     "an amount the schedule does not hold"),
    (("--payment", "100", "1e15", "8", "12"),
     "an opening balance of 10^15: too large"),
    (("--payment", "150", "--extra", "50", "10000", "8", "12"),
     "the term of a payment with an extra: its lines count the extra, no extras' lines"),
    (("--payment", "66.667", "--extra", "1", "10000", "8", "12"),
     "an extra of 1 in every period pays off the payment of the first interest"),
    (("--payment", "200", "1000", "8", "12", "-s"),
     "the term of a payment and its table"),
    (("-s", "--payment", "300", "--extra", "100@2", "-2000", "6", "12"),
     "a negative amount: the payment and the extra are paid negative"),
    (("--payment", "66.667", "--extra", "100@3", "10000", "8", "12"),
     "the term of a payment whose periods 1 and 2 stall before an extra in period 3"),
    (("--payment", "66.667", "--extra", "100@100000", "10000", "8", "12"),
     "an extra in period 100000 lets every period before it stall: not paid within the bound"),
    (("--payment", "66.667", "--extra", "0.001@99999", "10000", "8", "12"),
     "period 100000 stalls with no extra to come: not paying off, found before the bound"),
    (("--payment", "100", "-1000", "-8", "12"),
     "a negative amount at a negative rate"),
    (("--payment", "1", "1000", "8", "200000"),
     "PER_YEAR above 100001: 1000 payments, no whole year"),
    (("-y", "--payment", "100", "1000", "8", "0xc"),
     "a hexadecimal PER_YEAR of 12 is whole: by years"),
    (("-s", "--payment", "66.667", "10000", "8", "12"),
     "no schedule with -s: the line of the reason alone"),
    (("-y", "--payment", "150", "10000", "8", "12"),
     "the term of a payment by years: 8 years, the last one of 5 payments"),
    (("-y", "--payment", "100", "1000", "8", "2.5"),
     "the term of a payment by years, PER_YEAR not a whole number"),
    (("--csv", "--payment", "300", "2000", "6", "12"),
     "the term of a payment as CSV"),
    (("--csv", "--payment", "0.009", "1000", "0", "12"),
     "the term of a payment as CSV without a schedule: the header alone"),
    (("--csv", "-y", "--payment", "100", "1000", "8", "2.5"),
     "as CSV by years, PER_YEAR not a whole number"),
    # By years
    (("--yearly", "200000", "6", "30", "12"),
     "the 30-year mortgage a year a row"),
    (("-y", "10000", "6", "1.2", "365"),
     "daily over 1.2 years: a year of 365 periods and one of 73"),
    (("-y", "1000", "8", "4", "2.5"),
     "PER_YEAR 2.5: no schedule by years"),
    (("-y", "1000", "1000", "5", "2.5"),
     "PER_YEAR not whole is found before the rows stall"),
    (("-y", "1000", "1000", "5", "12"),
     "by years, the rows stall: the reason"),
    (("-y", "--extra", "100", "10000", "8", "5", "12"),
     "by years with an extra in every period: the lines, then the years"),
    (("-y", "--extra", "100", "1000", "8", "4", "2.5"),
     "the extras' lines without years, then no schedule by years"),
    (("--csv", "--yearly", "10000", "8", "5", "12"),
     "CSV by years"),
    (("--csv", "-y", "1000", "8", "4", "2.5"),
     "CSV by years, PER_YEAR 2.5: the header, and the line on standard error"),
    (("--csv", "-y", "--extra", "500@13", "10000", "8", "3", "12"),
     "CSV by years with an extra in the first period of year 2"),
]


def raw(text, delimiter):
    assert f"){delimiter}\"" not in text
    return f'R"{delimiter}({text}){delimiter}"'


def whatif():
    out = [
        "// Written by tools/schedule_tables.py from exact fractions; do not edit.",
        "// Command lines of the what-if options (--extra, --payment, --yearly) with the standard",
        "// output and the standard error that `loan` writes for them: the report's lines from its",
        "// single-precision figures, the schedule's in exact thousandths; a period's payment with",
        "// its extras (negative on a negative amount), the term of a payment until the period",
        "// that pays what is owed, the rows by years of PER_YEAR periods each.",
    ]
    for args, what in WHAT_IF_CASES:
        stdout, stderr = loan_output(args)
        out.append(f"// {what}")
        out.append("{{" + ", ".join(f'"{a}"' for a in args) + "},")
        out.append(" " + raw(stdout, "out") + ",")
        out.append(" " + raw(stderr, "err") + "},")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if sys.argv[1:] == ["cases"]:
        sys.stdout.write(cases())
    elif sys.argv[1:] == ["drawn"]:
        sys.stdout.write(drawn())
    elif sys.argv[1:] == ["whatif"]:
        sys.stdout.write(whatif())
    else:
        sys.exit("usage: schedule_tables.py cases | drawn | whatif")
