"""What the editor's benchmark scripts share: starting a program on a pseudo-terminal of a fixed
size, and reading what it draws."""
import fcntl
import os
import pty
import select
import struct
import termios

ROWS, COLUMNS = 30, 100


def start(argv):
    """Starts argv on a new pseudo-terminal of ROWS by COLUMNS; returns its pid and the master."""
    size = struct.pack("HHHH", ROWS, COLUMNS, 0, 0)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        os.environ.update({"TERM": "xterm", "LC_ALL": "C"})
        os.execv(argv[0], argv)
    fcntl.ioctl(master, termios.TIOCSWINSZ, size)
    return pid, master


def drain(master, screen, wait):
    """Adds what the program drew within `wait` seconds to the last 16 KiB of `screen`; returns
    the text and whether the program is still there."""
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
