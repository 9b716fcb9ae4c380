/* 3,000,000 passes of PARSE VALUE with a template of a name and a dot, and a stem count */
count. = 0
do i = 1 to 3000000
  parse value 'k'i // 5000 'x' with w .
  count.w = count.w + 1
end
w = 'k7'
say count.w
'qquit'
