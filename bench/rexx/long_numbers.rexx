/* One product or one quotient of two numbers of 200,000 digits, 1/3 and 1/7, as often as
   LONG_TIMES says; LONG_OPERATION is * or /. */
numeric digits 200000
operation = value('LONG_OPERATION', , 'ENVIRONMENT')
times = value('LONG_TIMES', , 'ENVIRONMENT')
a = 1 / 3; b = 1 / 7
if operation = '*' then do times; r = a * b; end
else do times; r = a / b; end
say r
'qquit'
