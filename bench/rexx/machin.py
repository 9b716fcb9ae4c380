import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP

places, times = int(sys.argv[1]), int(sys.argv[2])
context = getcontext()
context.prec = places
context.rounding = ROUND_HALF_UP


def atan(n):
    """arctan(1/n): the series summed until a term is 0 or changes nothing."""
    x = Decimal(1) / n
    x2 = x * x
    s = x
    t = x
    k = 1
    while True:
        t = -t * x2
        k = k + 2
        d = t / k
        if d == 0:
            break
        s2 = s + d
        if s2 == s:
            break
        s = s2
    return s


for _ in range(times):
    pi = 16 * atan(5) - 4 * atan(239)
print()
print(str(pi)[:places - 10])
