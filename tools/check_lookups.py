#!/usr/bin/env python3
"""Checks that the components of game/ take their managers once (docs/architecture.md explains it).

    python3 tools/check_lookups.py [ROOT]

ROOT is the repository (default: the one holding this script). A manager lookup (`X::Instance()`) may
stand only in a component's `awake()` (not in a lambda there, which runs later) and in the scene
builders of ROOT/game/scenes, where objects are wired; everywhere else a component uses the member
handle that its header declares. game/data/singleton.h, which defines the lookup and the handle that
finds a manager of the other scene again, is not counted. Comments and string literals are skipped.
Prints each fault and exits 1, or prints one line and exits 0.
"""

import os
import re
import sys

SOURCE_ENDINGS = (".h", ".cpp")
BUILDERS = "scenes/"  # the folder whose code wires the scenes
DEFINES_LOOKUP = "data/singleton.h"

LOOKUP = re.compile(r"((?:[A-Za-z_]\w*(?:<[^<>;{}()]*>)?::)*[A-Za-z_]\w*(?:<[^<>;{}()]*>)?)\s*::\s*Instance\s*\(\s*\)")
# What may stand between a parameter list's ")" and the "{" of a function or lambda body.
AFTER_PARAMETERS = re.compile(r"\)\s*((const|override|final|noexcept|mutable|volatile|&|&&)\s*|->\s*[\w:<>,*&\s]+)*$")
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignas"}


def strip(text):
    """The text with comments, strings and character literals blanked out; line breaks are kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching_open(text, close):
    """Index of the "(" that the ")" at `close` ends, or -1."""
    depth = 0
    for i in range(close, -1, -1):
        if text[i] == ")":
            depth += 1
        elif text[i] == "(":
            depth -= 1
            if depth == 0:
                return i
    return -1


def body_kind(text, brace):
    """What the "{" at `brace` opens: ("function", name), ("lambda", None) or ("block", None)."""
    before = text[:brace]
    tail = AFTER_PARAMETERS.search(before[-300:])
    if not tail:
        return ("block", None)
    close = len(before) - len(tail.group(0))
    opened = matching_open(text, close)
    if opened < 0:
        return ("block", None)
    head = text[:opened].rstrip()
    if head.endswith("]"):
        return ("lambda", None)
    name = re.search(r"([A-Za-z_~]\w*)$", head)
    if not name or name.group(1) in NOT_FUNCTIONS:
        return ("block", None)
    return ("function", name.group(1))


def lookups_outside_awake(text):
    """[(line, looked-up type, where)] for each lookup that is not directly inside an awake()."""
    code = strip(text)
    calls = {m.start(): m.group(1) for m in LOOKUP.finditer(code)}
    faults, stack = [], []
    for i, c in enumerate(code):
        if c == "{":
            stack.append(body_kind(code, i))
        elif c == "}" and stack:
            stack.pop()
        elif i in calls:
            bodies = [kind for kind in stack if kind[0] != "block"]
            if bodies and bodies[-1] == ("function", "awake"):
                continue
            if not bodies:
                where = "code outside any function"
            elif bodies[-1][0] == "lambda":
                where = "a lambda, which runs later"
            else:
                where = bodies[-1][1] + "()"
            faults.append((code.count("\n", 0, i) + 1, calls[i], where))
    return faults


def check(root):
    game_dir = os.path.join(root, "game")
    if not os.path.isdir(game_dir):
        return [f"{game_dir}: no such folder"], 0
    faults, files = [], 0
    for base, dirs, names in os.walk(game_dir):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            full = os.path.join(base, name)
            rel = os.path.relpath(full, game_dir).replace(os.sep, "/")
            files += 1
            if rel == DEFINES_LOOKUP or rel.startswith(BUILDERS):
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line, looked_up, where in lookups_outside_awake(text):
                faults.append(f"game/{rel}:{line}: {looked_up}::Instance() in {where}: take it in awake() "
                              "and keep a member handle")
    return faults, files


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults, files = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"lookups: {len(faults)} fault(s) in game/: a manager is looked up outside awake() and the scene builders")
        return 1
    print(f"lookups: {files} files of game/ look managers up only in awake() and the scene builders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
