#!/usr/bin/env python3
"""Lays out a directory tree as a user's might be, from a fixed seed: directories nested one to six
deep with uneven fan-out, and files spread over them unevenly, named from words, numbers and
extensions (some with capitals or a space), each with a size of its own that takes no disk blocks.

    make_tree.py ROOT FILES           # about FILES / 200 directories
"""
import os
import random
import sys

WORDS = ("report", "notes", "draft", "invoice", "photo", "budget", "letter", "backup", "index",
         "readme", "setup", "data", "old", "new", "final", "copy", "summary", "log", "music", "work")
EXTENSIONS = (".txt", ".doc", ".c", ".h", ".bat", ".jpg", ".dat", ".log", ".zip", "", ".bak", ".cfg")


def name(rng, number):
    word = rng.choice(WORDS)
    style = rng.random()
    if style < 0.15:
        word = word.capitalize()
    elif style < 0.2:
        word = word + " " + rng.choice(WORDS)
    return f"{word}{number}"


def main(root, files):
    rng = random.Random(1989)
    # Each new directory goes under one already made, so that early ones gather more children.
    directories = [(root, 0)]
    shallow = [directories[0]]  # those less than six deep, which may take another
    for number in range(max(1, files // 200)):
        parent, depth = rng.choice(shallow)
        directories.append((os.path.join(parent, name(rng, number)), depth + 1))
        if depth + 1 < 6:
            shallow.append(directories[-1])
    for path, _ in directories:
        os.makedirs(path, exist_ok=True)
    # Files go mostly to a few busy directories: a weight for each, drawn from a long tail.
    weights = [rng.paretovariate(1.2) for _ in directories]
    for number, (path, _) in enumerate(rng.choices(directories, weights, k=files)):
        with open(os.path.join(path, name(rng, number) + rng.choice(EXTENSIONS)), "w") as file:
            file.truncate(min(int(rng.lognormvariate(8, 2.5)), 1 << 30))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
