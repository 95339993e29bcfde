#!/usr/bin/env python3
"""Checks that every C++ file of the repository is laid out as .clang-format says.

    python3 tools/check_layout.py CLANG_FORMAT [ROOT]

ROOT is the repository (default: the one holding this script). In a git work tree the files are the
tracked *.cpp and *.h; in a copy without git (a release archive, an exported tree) they are the *.cpp
and *.h under the source folders. A listing that fails or finds no file is a failure of the check,
never a pass: a check that looked at nothing has shown nothing. Prints the files that differ and exits 1,
or prints one line and exits 0.
"""

import os
import subprocess
import sys

SOURCE_FOLDERS = ("app", "bench", "cmake", "engine", "game", "platform", "tests", "tools")
SOURCE_ENDINGS = (".cpp", ".h")


def in_git_tree(root):
    try:
        done = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    except OSError:
        return False
    return done.returncode == 0 and os.path.realpath(done.stdout.strip()) == os.path.realpath(root)


def git_files(root):
    done = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.cpp", "*.h"], capture_output=True)
    if done.returncode != 0:
        raise RuntimeError("git ls-files failed: " + done.stderr.decode(errors="replace").strip())
    return sorted(p for p in done.stdout.decode().split("\0") if p)


def folder_files(root):
    found = []
    for folder in SOURCE_FOLDERS:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            found += [os.path.relpath(os.path.join(here, f), root) for f in files if f.endswith(SOURCE_ENDINGS)]
    return sorted(found)


def main(argv):
    if len(argv) < 2:
        print("usage: check_layout.py CLANG_FORMAT [ROOT]", file=sys.stderr)
        return 2
    clang_format = argv[1]
    root = os.path.abspath(argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(__file__), ".."))
    try:
        files = git_files(root) if in_git_tree(root) else folder_files(root)
    except RuntimeError as err:
        print(f"layout: cannot list the files of {root}: {err}")
        return 1
    if not files:
        print(f"layout: no C++ file found under {root}; nothing was checked")
        return 1
    bad = []
    # In chunks, so that a long file list never runs past the command line's limit.
    for start in range(0, len(files), 200):
        chunk = files[start:start + 200]
        done = subprocess.run([clang_format, "--dry-run", "--Werror", *chunk], cwd=root, capture_output=True, text=True)
        if done.returncode != 0:
            bad += sorted({line.split(":", 1)[0] for line in done.stderr.splitlines()
                           if line.split(":", 1)[0] in chunk})
            if not bad:
                print(f"layout: {clang_format} failed: {done.stderr.strip()}")
                return 1
    if bad:
        for path in bad:
            print(f"not laid out as .clang-format says: {path} (clang-format -i {path} mends it)")
        return 1
    print(f"layout: {len(files)} C++ files follow .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
