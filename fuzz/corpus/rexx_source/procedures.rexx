/* procedures, stems and parsing */
call fill 5
say total(5) words(list)
parse value 'alpha beta gamma' with a b .
say translate(a) length(b) reverse(substr(b, 2))
exit

fill: procedure expose item. list
  arg n
  list = ''
  do i = 1 to n
    item.i = i * i
    list = list i
  end
  item.0 = n
  return

total: procedure expose item.
  sum = 0
  do i = 1 to item.0; sum = sum + item.i; end
  return sum
