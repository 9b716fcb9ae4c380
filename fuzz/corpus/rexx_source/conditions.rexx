signal on novalue name nv
call on error
options arexx_bifs
say undefined_variable
nv:
say condition('C') condition('D') sigl
say value('x', 'new') symbol('x') symbol('1abc')
a.1 = 'one'; drop a.; say a.1
say wordpos('b', 'a b c') subword('a b c d', 2, 2) delword('a b c', 2) wordindex('a b', 2)
say left('abc', 5, '.') right('abc', 2) center('x', 5, '*') justify('a b c', 9)
say verify('123', '0123456789') compare('abc', 'abd') abbrev('information', 'info', 3)
say xrange('a', 'e') translate('abc', 'xyz', 'abc') c2x('hello') x2c('414243')
exit 3
