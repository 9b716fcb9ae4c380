#!/usr/bin/env python3
"""Logs drumo in to a directory tree on a pseudo-terminal and quits as soon as the tree is shown
(it is drawn once the whole log-in is read); prints "shown" when it was. DEPTH, if given, is the
profile's TREEDEPTH: how many levels below TREE the log-in reads.

    drumo_login.py DRUMO TREE [DEPTH]
"""
import os
import pty
import select
import sys
import tempfile
import time


def main(drumo, tree, depth=None):
    home = tempfile.mkdtemp(prefix="drumo-bench-home-")
    profile = os.path.join(home, "_drumo")
    if depth is not None:
        with open(profile, "w") as file:
            file.write(f"[GLOBAL]\nTREEDEPTH={depth}\n")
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
    if depth is not None:
        os.remove(profile)
    os.rmdir(home)
    print("shown" if wanted in screen else "not shown")
    return 0 if os.waitstatus_to_exitcode(status) == 0 else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
