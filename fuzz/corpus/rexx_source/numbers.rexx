numeric digits 30
say 1/3 2**100 format(3.14159, 2, 2) trunc(-7.5) 7 // 3 7 % 2 -7 // 2
numeric form engineering
say 1.5e20 * 3 abs(-0.00001)
say d2x(255) x2d('ff') c2d('a') d2c(65) b2x(1011) x2b('f0') bitand('0f'x, '3c'x)
say datatype('12.5', 'N') datatype(' x', 'S') max(1, 2.5, -3) min(4, 1e1)
numeric digits 9
signal on syntax
x = 1 + 'a'
exit
syntax: say 'error' rc errortext(rc) sigl condition('D')
