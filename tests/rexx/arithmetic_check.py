#!/usr/bin/env python3
"""Checks the interpreter's arithmetic against a model built on Python's decimal module.

    arithmetic_check.py PUX [--seed N] [--cases N]

Random cases of every operator (+ - * / % // **) and of the normal comparisons, at NUMERIC DIGITS
from 1 to 1000 and with NUMERIC FUZZ, are run as one macro by `pux -b -q -p`, and each answer is
compared with the model's. The model takes each operand as REXX does: a sum keeps only the places
of the DIGITS + 1 first places of the operand with the larger exponent, a product only the DIGITS
+ 1 first significant digits of each operand, and a power is that product taken step by step.
An operand is the number its text shows, but for what a prefix + or - made of an operand of
more digits than DIGITS: that is the whole operand, used at once, through an assignment or in a
comparison. A failure shows the case, the model's answer and the interpreter's.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from decimal import ROUND_DOWN, ROUND_HALF_UP, Context, Decimal, setcontext

# Every step of the model that is not rounded on purpose is exact.
EXACT = Context(prec=100000, Emax=10**9, Emin=-(10**9))
setcontext(EXACT)


def digits_and_exponent(x):
    """The significant digits of a non-zero number and its REXX exponent (places before the point)."""
    t = x.as_tuple()
    digits = "".join(map(str, t.digits)).lstrip("0")
    return digits, len(digits) + t.exponent


def rexx_exponent(x):
    return digits_and_exponent(x)[1]


def round_to(x, digits):
    """Half up to DIGITS significant digits; a number with fewer keeps its trailing zeros."""
    if x.is_zero():
        return Decimal(0)
    return Context(prec=digits, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9)).plus(x)


def cut_to(x, digits):
    """The first DIGITS significant digits, the rest dropped."""
    if x.is_zero():
        return x
    return Context(prec=digits, rounding=ROUND_DOWN, Emax=10**9, Emin=-(10**9)).plus(x)


def drop_fraction_zeros(x):
    if x.is_zero():
        return Decimal(0)
    sign, digits, exponent = x.as_tuple()
    digits = list(digits)
    while exponent < 0 and len(digits) > 1 and digits[-1] == 0:
        digits.pop()
        exponent += 1
    return Decimal((sign, tuple(digits), exponent))


def add(a, b, digits):
    if a.is_zero() or b.is_zero():
        return round_to(b if a.is_zero() else a, digits)
    base = a if rexx_exponent(a) >= rexx_exponent(b) else b
    lowest = base.adjusted() - digits
    place = Decimal(1).scaleb(lowest)
    cut = [x.quantize(place, rounding=ROUND_DOWN, context=EXACT) if x.as_tuple().exponent < lowest else x
           for x in (a, b)]
    total = EXACT.add(cut[0], cut[1])
    return Decimal(0) if total.is_zero() else round_to(total, digits)


def multiply(a, b, digits):
    if a.is_zero() or b.is_zero():
        return Decimal(0)
    return round_to(EXACT.multiply(cut_to(a, digits + 1), cut_to(b, digits + 1)), digits)


def divide(a, b, digits):
    quotient = Context(prec=digits, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9)).divide(a, b)
    return drop_fraction_zeros(quotient)


class NeedsExponentialForm(Exception):
    pass


def whole_quotient(a, b, digits):
    quotient = EXACT.divide_int(a, b)
    if not quotient.is_zero() and len(digits_and_exponent(quotient)[0]) > digits:
        raise NeedsExponentialForm()
    return quotient


def integer_divide(a, b, digits):
    quotient = whole_quotient(a, b, digits)
    return Decimal(0) if quotient.is_zero() else quotient


def remainder(a, b, digits):
    rest = EXACT.subtract(a, EXACT.multiply(b, whole_quotient(a, b, digits)))
    if rest.is_zero():
        return Decimal(0)
    # What is left reaches the units: a dividend in exponential form shows its integer zeros.
    if rest.as_tuple().exponent > 0:
        rest = rest.quantize(Decimal(1), context=EXACT)
    return drop_fraction_zeros(round_to(rest, digits))


def power(a, n, digits):
    accumulator = Decimal(1)
    bits = abs(n)
    if bits == 0:
        return Decimal(1)
    for bit in range(bits.bit_length() - 1, -1, -1):
        if (bits >> bit) & 1:
            accumulator = multiply(accumulator, a, digits)
        if bit != 0:
            accumulator = multiply(accumulator, accumulator, digits)
    if n < 0:
        return divide(Decimal(1), accumulator, digits)
    return drop_fraction_zeros(accumulator)


def compare(a, b, digits, fuzz):
    """-1, 0 or 1: the normal comparison of two numbers, DIGITS - FUZZ digits significant."""
    if a.is_signed() != b.is_signed() and not (a.is_zero() and b.is_zero()):
        if a.is_zero() or b.is_zero():
            pass
        else:
            return -1 if a.is_signed() else 1
    if a.is_zero() or b.is_zero():
        if a.is_zero() and b.is_zero():
            return 0
        if a.is_zero():
            return 1 if b.is_signed() else -1
        return -1 if a.is_signed() else 1
    sign = -1 if a.is_signed() else 1
    (da, ea), (db, eb) = digits_and_exponent(a), digits_and_exponent(b)
    if ea != eb:
        return sign if ea > eb else -sign
    compared = max(digits - fuzz, 1)
    span = min(max(len(da), len(db)), compared)
    da, db = da.ljust(span + 1, "0"), db.ljust(span + 1, "0")
    if da[:span] != db[:span]:
        return sign if da[:span] > db[:span] else -sign
    up_a, up_b = da[span] >= "5", db[span] >= "5"
    if up_a == up_b:
        return 0
    return sign if up_a else -sign


def rexx_text(x, digits):
    """The standard text of a result, in scientific form at DIGITS."""
    if x.is_zero():
        return "0"
    significant, exponent = digits_and_exponent(x)
    e = exponent - 1
    if not (e < -6 or e >= digits):
        e = 0
    before = exponent - e
    text = "-" if x.is_signed() else ""
    if before > 0:
        text += significant[:before].ljust(before, "0")
    else:
        text += "0"
    if before < 0:
        text += "." + "0" * -before + significant
    elif len(significant) > before:
        text += "." + significant[before:]
    if e != 0:
        text += "E%+d" % e
    return text


COMPARISONS = {"=": lambda o: o == 0, "\\=": lambda o: o != 0, ">": lambda o: o > 0, "<": lambda o: o < 0,
               ">=": lambda o: o >= 0, "<=": lambda o: o <= 0}


def random_digits_setting(rng):
    roll = rng.random()
    if roll < 0.55:
        return rng.randint(1, 12)
    if roll < 0.85:
        return rng.randint(13, 40)
    if roll < 0.97:
        return rng.randint(41, 200)
    return rng.randint(201, 1000)


def random_number(rng, digits):
    """The text of a random number and its value: up to a few digits more than DIGITS, sometimes
    with leading or trailing zeros, a point or an exponent."""
    size = rng.randint(1, digits + 4) if rng.random() < 0.7 else rng.randint(1, 3)
    body = "".join(rng.choice("0123456789") for _ in range(size))
    if rng.random() < 0.3:
        body = body.lstrip("0") or "0"
    if rng.random() < 0.15:
        body = "9" * size
    if rng.random() < 0.5:
        point = rng.randint(0, size)
        body = body[:point] + "." + body[point:]
        if body == ".":
            body = "0"
    if rng.random() < 0.2:
        body += "E%+d" % rng.randint(-2 * digits - 8, 2 * digits + 8)
    return body, Decimal(body)


class Case:
    def __init__(self, number, setup, expression, expected):
        self.number, self.setup, self.expression, self.expected = number, setup, expression, expected


def make_case(rng, number):
    digits = random_digits_setting(rng)
    fuzz = 0
    operator = rng.choice(["+", "-", "*", "/", "%", "//", "**", "cmp", "cmp"])
    a_text, a = random_number(rng, digits)
    b_text, b = random_number(rng, digits)
    # An operand is a literal, a quoted string, or what a prefix + or - made of one: used at once,
    # or assigned first.
    setup = []

    def operand(text, value, name):
        form = rng.random()
        # A signed text is itself a prefix operation; written bare after another it would be "--".
        if text[0] in "+-":
            text = "(" + text + ")"
        if form < 0.45:
            return text, value
        if form < 0.6:
            return "'" + text.strip("()") + "'", value
        negate = rng.random() < 0.6
        made = -value if negate and not value.is_zero() else +value
        # What a prefix operation made is read as its text shows it, unless the text would round it:
        # then it is the whole operand.
        if made.is_zero() or len(digits_and_exponent(made)[0]) <= digits:
            made = Decimal(rexx_text(made, digits))
        written = ("-" if negate else "+") + text
        if form < 0.75:
            return "(" + written + ")", made
        setup.append("%s = %s" % (name, written))
        return name, made

    if operator == "**":
        n = rng.randint(-6, 40) if digits <= 200 else rng.randint(-3, 12)
        left, a = operand(a_text, a, "x")
        if a.is_zero() and n < 0:
            n = -n
        if abs(rexx_exponent(a) if not a.is_zero() else 0) * max(abs(n), 1) > 10**8:
            n = 2
        expression = "%s ** %d" % (left, n)
        expected = rexx_text(power(a, n, digits), digits)
    elif operator == "cmp":
        fuzz = rng.randint(0, digits - 1) if rng.random() < 0.4 else 0
        # Near numbers test the digits compared: the second is often the first nudged.
        if rng.random() < 0.5:
            b_text = a_text
            b = a
            if rng.random() < 0.7:
                place = rng.randint(-digits - 3, 3) + (a.adjusted() if not a.is_zero() else 0)
                nudge = Decimal(rng.choice([-5, -1, 1, 4, 5, 6])).scaleb(place)
                b = EXACT.add(a, nudge)
                b_text = str(b)
        relation = rng.choice(list(COMPARISONS))
        left, a = operand(a_text, a, "x")
        right, b = operand(b_text, b, "y")
        expression = "(%s %s %s)" % (left, relation, right)
        expected = "1" if COMPARISONS[relation](compare(a, b, digits, fuzz)) else "0"
    else:
        left, a = operand(a_text, a, "x")
        right, b = operand(b_text, b, "y")
        if operator in ("/", "%", "//") and b.is_zero():
            return None
        expression = "%s %s %s" % (left, operator, right)
        try:
            if operator == "+":
                result = add(a, b, digits)
            elif operator == "-":
                result = add(a, -b if not b.is_zero() else b, digits)
            elif operator == "*":
                result = multiply(a, b, digits)
            elif operator == "/":
                result = divide(a, b, digits)
            elif operator == "%":
                result = integer_divide(a, b, digits)
            else:
                result = remainder(a, b, digits)
        except NeedsExponentialForm:
            return None
        expected = rexx_text(result, digits)
    setup = ["numeric fuzz 0", "numeric digits %d" % digits, "numeric fuzz %d" % fuzz] + setup
    return Case(number, setup, expression, expected)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pux")
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--cases", type=int, default=4000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    cases = []
    while len(cases) < args.cases:
        case = make_case(rng, len(cases) + 1)
        if case:
            cases.append(case)
    # The editor would halt a macro that says more lines than its REXXOUTPUT limit.
    program = "'set rexxoutput display %d'\n" % (len(cases) + 1)
    program += "".join("; ".join(c.setup) + "\nsay %d (%s)\n" % (c.number, c.expression) for c in cases)
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "p.pux"), "w") as macro:
            macro.write(program)
        with open(os.path.join(scratch, "a.txt"), "w") as text:
            text.write("a\n")
        run = subprocess.run([os.path.abspath(args.pux), "-b", "-q", "-p", "./p.pux", "a.txt"], cwd=scratch,
                             capture_output=True, text=True, timeout=600)
    answers = {}
    for line in run.stdout.splitlines():
        number, _, answer = line.partition(" ")
        if number.isdigit():
            answers[int(number)] = answer
    failures = 0
    for case in cases:
        answer = answers.get(case.number)
        if answer == case.expected:
            continue
        failures += 1
        if failures <= 20:
            print("case %d: %s; say %s\n  model: %s\n  pux:   %s" %
                  (case.number, "; ".join(case.setup), case.expression, case.expected, answer))
    if failures:
        print("%d of %d cases differ (seed %d)" % (failures, len(cases), args.seed))
        if run.stderr:
            print(run.stderr[-2000:])
        return 1
    print("%d cases agree (seed %d)" % (len(cases), args.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
