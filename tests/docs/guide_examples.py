#!/usr/bin/env python3
"""Runs the examples of a guide written in Markdown and checks that they still do what it says.

    guide_examples.py BIN_DIR GUIDE.md

The guide is read from top to bottom as a script, in one scratch directory, by the words after
the opening fence of each code block:

    file=NAME     the block is written to NAME (again each time it appears)
    run           the block is run by bash, with BIN_DIR first on PATH
    output        the block is what the last run wrote to standard output
    result=NAME   the block is what NAME holds after the last run
    status=N      on a run block: the exit status it must end with (else 0)

Other blocks are prose. A failure names the block's line in the guide and shows both texts.
"""
import os
import subprocess
import sys
import tempfile


def blocks(path):
    """Yields (line number, words after the fence, text) for each fenced code block."""
    with open(path, encoding="utf-8") as guide:
        lines = guide.read().split("\n")
    at = 0
    while at < len(lines):
        if lines[at].startswith("```"):
            start = at
            words = lines[at][3:].split()
            at += 1
            body = []
            while at < len(lines) and not lines[at].startswith("```"):
                body.append(lines[at])
                at += 1
            yield start + 1, words, "".join(line + "\n" for line in body)
        at += 1


def attributes(words):
    found = {}
    for word in words[1:]:
        key, _, value = word.partition("=")
        found[key] = value
    return found


def main(bin_dir, guide):
    failures = []
    runs = 0
    last = None
    with tempfile.TemporaryDirectory(prefix="guide-") as scratch:
        env = dict(os.environ, PATH=os.path.abspath(bin_dir) + os.pathsep + os.environ.get("PATH", ""))
        # The reader's own profile and macros must not change what the examples do.
        for name in ("PUX_HOME_DIR", "PUX_MACRO_PATH", "PUX_PROFILE_FILE"):
            env.pop(name, None)
        for line, words, text in blocks(guide):
            found = attributes(words)
            if "file" in found:
                path = os.path.join(scratch, found["file"])
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
            elif "run" in found:
                runs += 1
                last = subprocess.run(["bash", "-e", "-c", text], cwd=scratch, env=env, stdin=subprocess.DEVNULL,
                                      capture_output=True)
                expected = int(found.get("status") or 0)
                if last.returncode != expected:
                    failures.append(f"line {line}: {text.strip()}\nended with status {last.returncode}, "
                                    f"not {expected}\n{last.stderr.decode(errors='replace')}")
            elif "output" in found or "result" in found:
                if last is None:
                    failures.append(f"line {line}: a result before any run")
                    continue
                if "output" in found:
                    what, actual = "standard output", last.stdout.decode(errors="replace")
                else:
                    what = found["result"]
                    try:
                        with open(os.path.join(scratch, what), "rb") as result:
                            actual = result.read().decode(errors="replace")
                    except OSError as error:
                        actual = f"<{error.strerror}>"
                if actual != text:
                    failures.append(f"line {line}: {what} differs\n--- the guide says:\n{text}"
                                    f"--- the run gave:\n{actual}--- its messages:\n"
                                    f"{last.stderr.decode(errors='replace')}")
    if runs == 0:
        failures.append("the guide holds no run blocks")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{runs} examples run, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: guide_examples.py BIN_DIR GUIDE.md")
    sys.exit(main(sys.argv[1], sys.argv[2]))
