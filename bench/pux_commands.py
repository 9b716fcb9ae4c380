#!/usr/bin/env python3
"""Runs commands over the whole of a file in pux on a pseudo-terminal: ALL with a target and
without, SHIFT to the end, a block move of the first half of the lines to the end, and DELETE *,
then QQUIT; prints "done" when pux has run them all and ended. The time each command took goes
to standard error.

    pux_commands.py PUX LINES FILE       # LINES: the number of lines the file holds
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

ROWS, COLUMNS = 30, 100


def commands(lines):
    return ["all /alpha/", "all", "shift right 2 *", f"mark line 1 {lines // 2}", "bottom",
            "move block", "top", "delete *"]


def drain(master, screen, wait):
    ready, _, _ = select.select([master], [], [], wait)
    if not ready:
        return screen, True
    try:
        data = os.read(master, 65536)
    except OSError:
        return screen, False
    if not data:
        return screen, False
    return (screen + data)[-16384:], True


def main(pux, lines, path):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.environ.update({"TERM": "xterm", "LC_ALL": "C"})
        os.execv(pux, [pux, "-n", path])
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    screen = b""
    deadline = time.time() + 600
    alive = True
    while alive and b"Size=" not in screen and time.time() < deadline:
        screen, alive = drain(master, screen, 1)
    # After each command a mark made by REXX, so that it is never on the screen before the
    # command has ended.
    for number, command in enumerate(commands(lines)):
        mark = f"DONE{number:02d}"
        start = time.perf_counter()
        os.write(master, command.encode() + b"\r")
        os.write(master, f"rexx 'msg' reverse('{mark[::-1]}')\r".encode())
        shown = b""
        while alive and mark.encode() not in shown and time.time() < deadline:
            shown, alive = drain(master, shown, 1)
        print(f"{command}: {time.perf_counter() - start:.3f} s", file=sys.stderr)
    if alive:
        os.write(master, b"qquit\r")
    while alive:
        screen, alive = drain(master, screen, 1)
    _, status = os.waitpid(pid, 0)
    print("done" if os.waitstatus_to_exitcode(status) == 0 else "failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3]))
