#!/usr/bin/env python3
"""Logs drumo in to a directory tree on a pseudo-terminal and quits as soon as the tree is shown
(it is drawn once the whole log-in is read); prints "shown" when it was.

    drumo_login.py DRUMO TREE
"""
import os
import pty
import select
import sys
import tempfile
import time


def main(drumo, tree):
    home = tempfile.mkdtemp(prefix="drumo-bench-home-")
    pid, master = pty.fork()
    if pid == 0:
        os.environ.update({"HOME": home, "TERM": "xterm", "LC_ALL": "C"})
        os.execv(drumo, [drumo, tree])
    first = sorted(name for name in os.listdir(tree) if os.path.isdir(os.path.join(tree, name)))[0]
    wanted = first.encode()
    screen = b""
    deadline = time.time() + 120
    while wanted not in screen and time.time() < deadline:
        ready, _, _ = select.select([master], [], [], 1)
        if ready:
            try:
                screen = (screen + os.read(master, 65536))[-8192:]
            except OSError:
                break
    os.write(master, b"qy")
    try:
        while os.read(master, 65536):
            pass
    except OSError:
        pass
    _, status = os.waitpid(pid, 0)
    os.rmdir(home)
    print("shown" if wanted in screen else "not shown")
    return 0 if os.waitstatus_to_exitcode(status) == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
