/* 40000! by repeated multiplication at 170000 digits */
numeric digits 170000
f = 1
do i = 1 to 40000
  f = f * i
end
say f
'qquit'
