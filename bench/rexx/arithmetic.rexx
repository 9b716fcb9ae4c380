/* 10,000,000 passes of an integer expression */
s = 0
do i = 1 to 10000000
  s = (s + i * 3) // 1000003
end
say s
'qquit'
