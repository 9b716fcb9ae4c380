/* Copies a file line by line */
in = 'big.txt'
out = 'copy.txt'
do while lines(in) > 0
  call lineout out, linein(in)
end
call lineout out
'qquit'
