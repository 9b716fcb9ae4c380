/* Pi by Machin's formula, 16 * atan(1/5) - 4 * atan(1/239), written plainly, at the digits that
   MACHIN_DIGITS names, as often as MACHIN_TIMES says: every product in atan(1/239) is of two
   numbers of that many digits. Ten digits are left off the end, where the last roundings of
   REXX's addition (which ignores digits of the smaller operand beyond DIGITS + 1) may differ
   from another decimal arithmetic's. */
places = value('MACHIN_DIGITS', , 'ENVIRONMENT')
numeric digits places
do value('MACHIN_TIMES', , 'ENVIRONMENT')
  pi = 16 * atan(5) - 4 * atan(239)
end
say left(pi, places - 10)
'qquit'
exit

/* arctan(1/n): the series summed until a term is 0 or changes nothing */
atan: procedure
  parse arg n
  x = 1 / n; x2 = x * x; s = x; t = x; k = 1
  do forever
    t = -t * x2; k = k + 2; d = t / k
    if d = 0 then leave
    s2 = s + d
    if s2 = s then leave
    s = s2
  end
  return s
