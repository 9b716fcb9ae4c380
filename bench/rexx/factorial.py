from decimal import Decimal, getcontext, ROUND_HALF_UP

context = getcontext()
context.prec = 170000
context.rounding = ROUND_HALF_UP
f = Decimal(1)
for i in range(1, 40001):
    f = f * i
print()
print(f)
