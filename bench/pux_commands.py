#!/usr/bin/env python3
"""Runs commands over the whole of a file in pux on a pseudo-terminal: ROUNDS times over, ALL with
a target and without, SHIFT to the end (right in odd rounds, back left in even ones) and a block
move of the first half of the lines to the end; then DELETE * and QQUIT. Prints "done" when pux
has run them all and ended. The time each command took goes to standard error.

    pux_commands.py PUX LINES FILE [ROUNDS]   # LINES: the number of lines the file holds
"""
import os
import sys
import time

from pty_run import drain, start


def commands(lines, rounds):
    result = []
    for number in range(rounds):
        result += ["all /alpha/", "all", f"shift {'left' if number % 2 else 'right'} 2 *",
                   f"mark line 1 {lines // 2}", "bottom", "move block", "top"]
    return result + ["delete *"]


def main(pux, lines, path, rounds=1):
    pid, master = start([pux, "-n", path])
    screen = b""
    deadline = time.time() + 600
    alive = True
    while alive and b"Size=" not in screen and time.time() < deadline:
        screen, alive = drain(master, screen, 1)
    # After each command a mark made by REXX, so that it is never on the screen before the
    # command has ended.
    for number, command in enumerate(commands(lines, rounds)):
        mark = f"DONE{number:03d}"
        began = time.perf_counter()
        os.write(master, command.encode() + b"\r")
        os.write(master, f"rexx 'msg' reverse('{mark[::-1]}')\r".encode())
        shown = b""
        while alive and mark.encode() not in shown and time.time() < deadline:
            shown, alive = drain(master, shown, 1)
        print(f"{command}: {time.perf_counter() - began:.3f} s", file=sys.stderr)
    if alive:
        os.write(master, b"qquit\r")
    while alive:
        screen, alive = drain(master, screen, 1)
    _, status = os.waitpid(pid, 0)
    print("done" if os.waitstatus_to_exitcode(status) == 0 else "failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3], *map(int, sys.argv[4:5])))
