# Copies a file line by line, each line written out at once as LINEOUT does, with its CR LF.
with open('big.txt', 'rb') as source, open('copy.txt', 'wb') as target:
    for line in source:
        target.write(line.rstrip(b'\r\n') + b'\r\n')
        target.flush()
print()
