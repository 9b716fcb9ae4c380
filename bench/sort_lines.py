"""Writes 1,000,000 lines in random order from a fixed seed, for the sort rows: each line holds
from one to twenty-four words drawn from twelve, in lower, capitalised or upper case, joined by
commas, so that lines run shorter and longer than the keys and many keys and lines repeat.

    python3 sort_lines.py FILE
"""
import random
import sys

WORDS = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu".split()
FORMS = [form for word in WORDS for form in (word, word, word, word.capitalize(), word.upper())]


def main(path):
    chance = random.Random(24)
    with open(path, "w") as out:
        out.writelines(",".join(chance.choices(FORMS, k=chance.randint(1, 24))) + "\n" for _ in range(1000000))


if __name__ == "__main__":
    main(sys.argv[1])
