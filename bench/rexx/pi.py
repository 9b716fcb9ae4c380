from decimal import Decimal, getcontext, ROUND_HALF_UP

context = getcontext()
context.prec = 2010
context.rounding = ROUND_HALF_UP


def arccot(x, unity):
    """arctan(1/x) * unity: the series summed until a term is 0."""
    x2 = x * x
    power = unity // x
    total = power
    n = 1
    sign = -1
    while True:
        power = power // x2
        n = n + 2
        term = power // n
        if term == 0:
            break
        if sign < 0:
            total = total - term
        else:
            total = total + term
        sign = -sign
    return total


unity = Decimal(10) ** 2000
for _ in range(250):
    pi = 16 * arccot(Decimal(5), unity) - 4 * arccot(Decimal(239), unity)
print()
print(pi)
