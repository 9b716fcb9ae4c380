/* 2,000,000 passes of a concatenation, a PARSE and a stem count */
count. = 0
do i = 1 to 2000000
  t = 'key' || (i // 1000) 'value' i
  parse var t name .
  count.name = count.name + 1
end
name = 'key7'
say count.name
'qquit'
