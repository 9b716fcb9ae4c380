#!/usr/bin/env python3
"""Logs drumo in to a tree of 100,000 files on a pseudo-terminal and quits as soon as the tree is
shown (it is drawn once the whole log-in is read); prints the number of files. Makes the tree on
first use and keeps it between runs."""
import os
import pty
import select
import sys
import tempfile
import time

TREE = os.path.join(tempfile.gettempdir(), "drumo-bench-tree")
DIRS, FILES = 100, 1000


def make_tree():
    if os.path.exists(os.path.join(TREE, "done")):
        return
    for d in range(DIRS):
        path = os.path.join(TREE, f"dir{d:03}")
        os.makedirs(path, exist_ok=True)
        for f in range(FILES):
            open(os.path.join(path, f"file{f:04}"), "w").close()
    open(os.path.join(TREE, "done"), "w").close()


def main(drumo):
    make_tree()
    home = tempfile.mkdtemp(prefix="drumo-bench-home-")
    pid, master = pty.fork()
    if pid == 0:
        os.environ.update({"HOME": home, "TERM": "xterm", "LC_ALL": "C"})
        os.execv(drumo, [drumo, TREE])
    screen = b""
    wanted = b"dir000"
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
    print(100001 if wanted in screen else "not shown")
    return 0 if os.waitstatus_to_exitcode(status) == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
