/* a recursive Fibonacci number, each call a procedure of its own */
say fib(34)
'qquit'
exit

fib: procedure
  parse arg n
  if n < 2 then return n
  return fib(n - 1) + fib(n - 2)
