import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP

operation, times = sys.argv[1], int(sys.argv[2])
context = getcontext()
context.prec = 200000
context.rounding = ROUND_HALF_UP
a = Decimal(1) / 3
b = Decimal(1) / 7
if operation == "*":
    for _ in range(times):
        r = a * b
else:
    for _ in range(times):
        r = a / b
print()
print(r)
