#!/usr/bin/env python3
"""The layer check on small trees of its own: it must fail on each kind of fault and pass the rest.

    python3 tests/tools/check_layers_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")


def run_checker(files):
    """Writes {path under game/: [included game/ paths]} into a fresh tree and checks it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            full = os.path.join(root, "game", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write("#pragma once\n")
                f.write("#include <vector>\n#include \"engine/core/app.h\"\n")  # never counted
                for target in includes:
                    f.write(f'#include "game/{target}"\n')
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


# name, tree, the exit code, the lines the output must hold
CASES = [
    ("every include runs down the order",
     {"data/database.h": [], "ui/texts.cpp": ["data/database.h"], "items/potion.cpp": ["ui/sfx.h"],
      "ui/sfx.h": [], "scenes/ui_scene.cpp": ["items/potion.h", "data/database.h"], "items/potion.h": []},
     0, ["layers: 6 files of game/ keep the order"]),
    ("a planted back edge from the interface shell into battle",
     {"data/database.h": [], "battle/dungeon.h": ["data/database.h"],
      "ui/texts.cpp": ["data/database.h", "battle/dungeon.h"]},
     1, ["back edge: game/ui/texts.cpp includes game/battle/dungeon.h (battle is above ui)"]),
    ("the bottom layer including the item store",
     {"data/database.h": ["items/item.h"], "items/item.h": []},
     1, ["back edge: game/data/database.h includes game/items/item.h (items is above data)"]),
    ("a header including a service",
     {"crafting/machine_list.h": ["services/firebase_log.h"], "services/firebase_log.h": []},
     1, ["back edge: game/crafting/machine_list.h includes game/services/firebase_log.h"]),
    ("folders of one rank using each other one way",
     {"crafting/craft.cpp": ["items/item.h"], "items/item.h": [],
      "progression/quest.cpp": ["services/firebase_log.h"], "services/firebase_log.h": []},
     0, []),
    ("a circle across two folders of one rank, through a header and its source",
     {"items/item.h": [], "items/item.cpp": ["crafting/craft.h"],
      "crafting/craft.h": [], "crafting/craft.cpp": ["items/item.h"]},
     1, ["circle across folders: game/crafting/craft, game/items/item"]),
    ("a longer circle across folders",
     {"progression/card.cpp": ["progression/card_list.h"], "progression/card_list.cpp": ["services/log.h"],
      "services/log.cpp": ["progression/card.h"], "progression/card.h": [], "progression/card_list.h": [],
      "services/log.h": []},
     1, ["circle across folders: game/progression/card, game/progression/card_list, game/services/log"]),
    ("a list and its rows inside one folder using each other",
     {"battle/skill_button.cpp": ["battle/skill_manager.h"], "battle/skill_manager.cpp": ["battle/skill_button.h"],
      "battle/skill_button.h": [], "battle/skill_manager.h": []},
     0, []),
    ("a folder the order does not place",
     {"widgets/button.h": ["data/database.h"], "data/database.h": []},
     1, ["game/widgets: a folder with no place in the layer order"]),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, files, code, lines in CASES:
            with self.subTest(name):
                got_code, out = run_checker(files)
                self.assertEqual(got_code, code, out)
                for line in lines:
                    self.assertIn(line, out)
                if code:
                    self.assertIn("fault(s) in the includes of game/", out)

    def test_each_fault_is_named_once(self):
        code, out = run_checker({"data/a.h": ["items/b.h"], "items/b.h": ["data/a.h"]})
        self.assertEqual(code, 1)
        self.assertEqual(out.count("back edge:"), 1, out)
        self.assertEqual(out.count("circle across folders: game/data/a, game/items/b"), 1, out)


if __name__ == "__main__":
    unittest.main()
