/* interpret, select, do forms, address and commands taken by the exit */
do i = 1 to 3
  interpret 'v'i '=' i '* 2'
end
select
  when v3 = 6 then say 'six'
  otherwise nop
end
do while i > 0; i = i - 1; if i = 1 then leave; end
do 3; queue 'line' queued(); end
do queued(); pull line; say line; end
address system 'echo hi' with output stem out.
'some command' arg(1)
say rc date('S') time('H') >= 0 sourceline(1)
trace ?r
x = copies('ab', 3) || changestr('b', 'abcb', 'x') countstr('a', 'aaa')
trace off
say space(' a  b c ', 1, '-') strip('xxaxx', 'B', 'x') overlay('z', 'abc', 2) insert('-', 'ab', 1)
call lineout 'out.txt', 'written'
say stream('in.txt', 'c', 'query exists') linein('in.txt') chars()
