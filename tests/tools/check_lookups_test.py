#!/usr/bin/env python3
"""The lookup check on small trees of its own: it must fail on each planted lookup and pass the rest.

    python3 tests/tools/check_lookups_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_lookups.py")


def run_checker(files):
    """Writes {path under game/: text} into a fresh tree and checks it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "game", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


AWAKE = """#include "game/items/potion.h"

void Potion::awake() {
    db_ = HandleOf(Database::Instance());
    if (SM* sm = SM::Instance(); sm && sm->message) message_ = sm->message;
    analytics_ = HandleOf(Singleton<AnalyticsReports>::Instance());
}
"""

HANDLER = """#include "game/items/item_delete.h"

void ItemDelete::awake() { keypad = gameObject().getInChildren<Keypad_Slider>(true); }

void ItemDelete::Delete() {
    if (keypad->count == 0) return;
    Database* db = Database::Instance();
    if (db) db->Save();
}
"""

# name, tree, the exit code, the lines the output must hold
CASES = [
    ("lookups only in awake(), in a source and inline in a header",
     {"items/potion.cpp": AWAKE,
      "ui/fade.h": "class Fade : public eng::Component {\n"
                   "    void awake() override { dungeon_ = HandleOf(Singleton<DungeonRun>::Instance()); }\n};\n"},
     0, ["lookups: 2 files of game/ look managers up only in awake() and the scene builders"]),
    ("a planted Database::Instance() inside a handler",
     {"items/item_delete.cpp": HANDLER},
     1, ["game/items/item_delete.cpp:7: Database::Instance() in Delete(): take it in awake()"]),
    ("a lookup in a lambda that awake() registers, which runs later",
     {"progression/tutorial.cpp": "void Tutorial::awake() {\n"
                                  "    progress::setTutorialHandler(this, [this](int step) {\n"
                                  "        if (Database* db = Database::Instance()) db->Save();\n"
                                  "    });\n}\n"},
     1, ["game/progression/tutorial.cpp:3: Database::Instance() in a lambda, which runs later"]),
    ("an interface looked up in an inline handler of a header",
     {"battle/player.h": "class Player {\npublic:\n    void EXP() const {\n"
                         "        if (auto* log = Singleton<AnalyticsReports>::Instance()) log->LevelUp();\n    }\n};\n"},
     1, ["game/battle/player.h:4: Singleton<AnalyticsReports>::Instance() in EXP()"]),
    ("a lookup in a free helper function",
     {"services/reward_claim.cpp": "namespace {\nSM* locator() { return SM::Instance(); }\n}  // namespace\n"},
     1, ["game/services/reward_claim.cpp:2: SM::Instance() in locator()"]),
    ("a lookup in a block of a handler, and one at file scope",
     {"battle/map_manager.cpp": "void MapManager::EndCheck() {\n    if (changing) {\n"
                                "        for (int i = 0; i < 2; ++i) Fade::Instance()->FadeInOut(false);\n    }\n}\n",
      "battle/dungeon.cpp": "static Dungeon* const kFirst = Dungeon::Instance();\n"},
     1, ["game/battle/map_manager.cpp:3: Fade::Instance() in EndCheck()",
         "game/battle/dungeon.cpp:1: Dungeon::Instance() in code outside any function"]),
    ("comments and strings that name a lookup, the scene builders and the lookup's own header",
     {"data/dungeon_run.h": "// found as this type (Singleton<DungeonRun>::Instance()) by the fade\n"
                            "/* Database::Instance() */\nconst char* kHint = \"SM::Instance()\";\n",
      "scenes/ui_scene.cpp": "void BuildUiScene(eng::Scene& scene) {\n    SM* sm = SM::Instance();\n}\n",
      "data/singleton.h": "template <class T>\nstruct Singleton {\n    static T* Instance() { return nullptr; }\n};\n"
                          "template <class T>\nT* Again() { return Singleton<T>::Instance(); }\n"},
     0, ["lookups: 3 files of game/"]),
    ("an awake() of a constructor-initialised component does not cover its other members",
     {"crafting/machine.cpp": "Machine::Machine() : rows_(0) {}\nvoid Machine::awake() { db_ = HandleOf(Database::Instance()); }\n"
                              "void Machine::start() { Item::Instance(); }\n"},
     1, ["game/crafting/machine.cpp:3: Item::Instance() in start()"]),
]


class CheckLookupsTest(unittest.TestCase):
    def test_cases(self):
        for name, files, code, lines in CASES:
            with self.subTest(name):
                got_code, out = run_checker(files)
                self.assertEqual(got_code, code, out)
                for line in lines:
                    self.assertIn(line, out)
                if code:
                    self.assertIn("fault(s) in game/", out)

    def test_each_lookup_is_named_once(self):
        code, out = run_checker({"items/item_delete.cpp": HANDLER, "items/potion.cpp": AWAKE})
        self.assertEqual(code, 1)
        self.assertEqual(out.count("::Instance() in"), 1, out)
        self.assertIn("lookups: 1 fault(s)", out)


if __name__ == "__main__":
    unittest.main()
