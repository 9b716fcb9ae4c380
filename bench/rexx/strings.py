count = {}
for i in range(1, 2000001):
    t = 'key' + str(i % 1000) + ' value ' + str(i)
    name = t.split()[0]
    count[name] = count.get(name, 0) + 1
print()
print(count['key7'])
