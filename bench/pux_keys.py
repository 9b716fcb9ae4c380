#!/usr/bin/env python3
"""Edits files in pux on a pseudo-terminal: in the last one, from the given line, 2,000 keys of
typing, cursor down and page down and up, then a command that shows a mark, then QQUIT for each
file; prints "done" when pux has taken them all and ended. The time from the first key to the
mark goes to standard error.

    pux_keys.py PUX LINE FILE...
"""
import os
import signal
import sys
import time

from pty_run import drain, start

DOWN, PAGE_DOWN, PAGE_UP, HOME = b"\x1b[B", b"\x1b[6~", b"\x1b[5~", b"\x1b[H"


def keys():
    """2,000 keys: 1,000 typed characters, 800 cursor downs, 100 page downs and 100 page ups."""
    out = []
    for i in range(200):
        out += [b"x"] * 5 + [DOWN] * 4
        out.append(PAGE_DOWN if i % 2 == 0 else PAGE_UP)
    return out


def main(pux, line, paths):
    pid, master = start([pux, "-n", "-l", line] + paths)
    screen = b""
    deadline = time.time() + 300
    # The file is shown once it is read; only the keys after that are timed.
    while b"Size=" not in screen and time.time() < deadline:
        screen, alive = drain(master, screen, 1)
        if not alive:
            break
    # The mark is made by REXX, so that it is never on the screen before the command runs.
    mark, shown = b"DNEMARK", b""
    began = time.perf_counter()
    # -l leaves the cursor on that line of each file, so the keys start there; HOME then takes it
    # to the command line.
    pending = keys() + [HOME, b"rexx 'msg' reverse('KRAMEND')\r"]
    alive = True
    while alive and mark not in shown and time.time() < deadline:
        if pending:
            os.write(master, pending.pop(0))
        shown, alive = drain(master, shown, 0 if pending else 1)
    seconds = time.perf_counter() - began
    # Each view keeps its own cursor, and -l put it into the text of every file: once the first
    # QQUIT has shown the next file, keys would be typed there. One command line quits them all.
    try:
        os.write(master, b"rexx do %d; 'qquit'; end\r" % len(paths))
    except OSError:
        alive = False
    deadline = time.time() + 60
    while alive and time.time() < deadline:
        screen, alive = drain(master, screen, 1)
    if alive:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    print(f"keys: {seconds:.3f} s", file=sys.stderr)
    print("done" if os.waitstatus_to_exitcode(status) == 0 else "failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
