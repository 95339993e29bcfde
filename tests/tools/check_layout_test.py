#!/usr/bin/env python3
"""The layout check on small trees of its own: it must fail on a badly laid-out file, with or without
git, and when it finds nothing to check; it passes a tree that is laid out.

    python3 tests/tools/check_layout_test.py CLANG_FORMAT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
CHECKER = os.path.join(REPO, "tools", "check_layout.py")
CLANG_FORMAT = "clang-format"

LAID_OUT = "int Twice(int value) { return value * 2; }\n"
NOT_LAID_OUT = "int   Twice( int value )\n{\n  return value*2 ;}\n"


def make_tree(root, files):
    shutil.copy(os.path.join(REPO, ".clang-format"), os.path.join(root, ".clang-format"))
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def check(root):
    done = subprocess.run([sys.executable, CHECKER, CLANG_FORMAT, root], capture_output=True, text=True)
    return done.returncode, done.stdout


def git(root, *args):
    subprocess.run(["git", "-C", root, *args], check=True, capture_output=True,
                   env={**os.environ, "GIT_AUTHOR_NAME": "t", "GIT_AUTHOR_EMAIL": "t@t",
                        "GIT_COMMITTER_NAME": "t", "GIT_COMMITTER_EMAIL": "t@t"})


class WithoutGit(unittest.TestCase):
    # name, files of the tree, exit code, a text the output must hold
    CASES = [
        ("a laid-out tree passes", {"game/twice.cpp": LAID_OUT, "engine/twice.h": LAID_OUT}, 0,
         "2 C++ files follow"),
        ("a badly laid-out file fails and is named", {"game/twice.cpp": LAID_OUT, "platform/bad.cpp": NOT_LAID_OUT},
         1, "platform/bad.cpp"),
        ("a tree with no C++ file fails: nothing was checked", {"docs/readme.md": "words\n"}, 1, "nothing was checked"),
        ("files outside the source folders are not the game's", {"game/twice.cpp": LAID_OUT,
                                                                 "build/generated.cpp": NOT_LAID_OUT}, 0, "1 C++ files"),
    ]

    def test_cases(self):
        for name, files, code, text in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                got, out = check(root)
                self.assertEqual(got, code, out)
                self.assertIn(text, out)


@unittest.skipIf(shutil.which("git") is None, "git is not installed")
class InAGitTree(unittest.TestCase):
    def test_tracked_files_are_checked(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"game/twice.cpp": LAID_OUT, "game/bad.cpp": NOT_LAID_OUT})
            git(root, "init", "-q")
            git(root, "add", "game/twice.cpp", ".clang-format")
            git(root, "commit", "-q", "-m", "start")
            got, out = check(root)
            self.assertEqual(got, 0, out)  # the untracked file is not part of the tree
            git(root, "add", "game/bad.cpp")
            got, out = check(root)
            self.assertEqual(got, 1, out)
            self.assertIn("game/bad.cpp", out)

    def test_an_empty_git_tree_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {})
            git(root, "init", "-q")
            got, out = check(root)
            self.assertEqual(got, 1, out)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CLANG_FORMAT = sys.argv.pop(1)
    unittest.main()
