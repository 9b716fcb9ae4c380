/* 10000! by repeated multiplication at 40000 digits */
numeric digits 40000
f = 1
do i = 1 to 10000
  f = f * i
end
say f
'qquit'
