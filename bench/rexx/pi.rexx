/* 2000 digits of pi by Machin's formula, in whole numbers scaled by 10**2000, worked out 250 times */
numeric digits 2010
unity = 10 ** 2000
do 250
  pi = 16 * arccot(5, unity) - 4 * arccot(239, unity)
end
say pi
'qquit'
exit

/* arctan(1/x) * unity: the series summed until a term is 0 */
arccot: procedure
  parse arg x, unity
  x2 = x * x
  power = unity % x
  sum = power
  n = 1
  sign = -1
  do forever
    power = power % x2
    n = n + 2
    term = power % n
    if term = 0 then leave
    if sign < 0 then sum = sum - term
    else sum = sum + term
    sign = -sign
  end
  return sum
