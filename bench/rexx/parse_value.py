from collections import defaultdict
count = defaultdict(int)
for i in range(1, 3000001):
    w = f'k{i % 5000} x'.split()[0]
    count[w] += 1
print()
print(count['k7'])
