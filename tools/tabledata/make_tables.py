#!/usr/bin/env python3
"""Writes the ten shipped tables (assets/tables/*.csv) and the item and kind names of the terms
(assets/i18n/*.json, merged with terms.py). Run by hand after a change, commit the output:

    python3 tools/tabledata/make_tables.py

Deterministic: the same script always writes the same bytes, so a diff shows exactly what changed.

Balance notes (monster stats per stage s: hp ~ (s*s/5 + 30 s) / 8, attack = defence = hit rate ~ s*s/20,
a boss x1.2 every 50 stages). Every shot that touches a monster draws a counter-hit of (attack - our
defence), so a stage is survived when defence keeps pace with s*s/20 and hit points soak the rest. The
numbers are held to what scripted players make of a new game's first hour (tests/balance):
  - stages 1..6 are free; from 7 on defence is needed: the new-game pack and the tutorial's craft
    (2000200, made from the gel that drops from stage 1) carry the player into the teens;
  - the tier-I tonics come from gel, ore, timber and leather, which drop from the first stages at a
    few percent: enough for stage 25 (machines) within ten minutes, little enough that the tonics stay
    the player's steady climb for the whole first hour instead of a rush;
  - the bag holds 15 stacks and a player who never discards keeps every duplicate: only four kinds of
    gear drop before stage 90, and the other new drops (gold ore, the larger potions, mana potions)
    start past the stages a casual player reaches in the first hour, so the bag keeps room to craft;
  - silver ore (tier II) drops from stage 25 and crystal (tier III) from 45; the catalyst takes four
    of each common material, so the catalyst path lifts an engaged player past the wall at stage 50
    (150 defence and hit rate, ~450 attack) some minutes after reaching it, not at once;
  - the hit-point and mana tonics stay small, so their base points stay under the cap of 1000 for hours;
  - cash (cap 99,999) comes from quests, the daily row and playtime rows in tens to hundreds; a card
    draw costs 100, a skill unlock 50..500, a slot level 10..200, a machine unlock 100: the first day's
    row and the first hour's playtime rows pay for two draws and a skill.
"""
import csv
import io
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "assets", "tables")
I18N = os.path.join(ROOT, "assets", "i18n")

sys.path.insert(0, os.path.dirname(__file__))
import terms  # noqa: E402  (fixed terms, English and Korean)

ITEM_PER = ["attackPer", "defensePer", "hitRatePer", "hpMaxPer", "mpMaxPer", "critDamagePer", "damagePer",
            "normalMonsterDamagePer", "bossMonsterDamagePer", "ignoreDefPer"]
ITEM_FLAT = ["attack", "defense", "hitRate", "hpMax", "mpMax", "critRate", "critDamage", "damage", "skillDamage",
             "normalMonsterDamage", "bossMonsterDamage", "ignoreDef", "attackSpeed", "moveSpeed", "bulletSpeed",
             "avoid", "expRate", "drop", "slowResist", "stageForce_1"]
ITEM_COLS = ["name", "id", "tier"] + ITEM_PER + ITEM_FLAT + ["hpRateRecover", "mpRateRecover", "regist"]

CARD_BONUS = ["attackPer", "defensePer", "hitRatePer", "hpMaxPer", "mpMaxPer", "critDamagePer", "damagePer",
              "skillDamagePer", "normalMonsterDamagePer", "bossMonsterDamagePer", "ignoreDefPer", "expRate", "drop",
              "slowResist", "stageForce_1", "stageJump", "stagePer", "doubleChance", "potionTime", "skillChance"]
CARD_COLS = ["name", "id", "tier", "lv"] + CARD_BONUS

# ---------------------------------------------------------------------------------------------- items
# Every item: (id, tier, English name, Korean name, {column: value}).
items = []
names = {}


def item(iid, tier, en, ko, **cols):
    for c in cols:
        assert c in ITEM_COLS, c
    items.append((iid, tier, cols))
    names[iid] = (en, ko)


# Equipment: ten kinds, five tiers; only percentage columns, which count while worn. The tier factor
# roughly doubles per tier so that the next tier is always worth the craft.
KINDS = [  # kind, English noun, Korean noun, per-tier-1 bonuses
    (100, "Sword", "검", {"attackPer": 10}),
    (101, "Helm", "투구", {"defensePer": 5, "hpMaxPer": 5}),
    (102, "Armor", "갑옷", {"defensePer": 10}),
    (103, "Gloves", "장갑", {"hitRatePer": 8, "critDamagePer": 5}),
    (104, "Boots", "장화", {"defensePer": 4, "hitRatePer": 4}),
    (105, "Ring", "반지", {"damagePer": 5}),
    (106, "Amulet", "목걸이", {"mpMaxPer": 10, "critDamagePer": 5}),
    (107, "Belt", "허리띠", {"hpMaxPer": 10}),
    (108, "Cloak", "망토", {"normalMonsterDamagePer": 8, "bossMonsterDamagePer": 4}),
    (109, "Earring", "귀걸이", {"bossMonsterDamagePer": 8, "ignoreDefPer": 5}),
]
TIERS = [("Rusty", "낡은"), ("Iron", "강철"), ("Silver", "은빛"), ("Crystal", "수정"), ("Dragon", "용린")]
TIER_FACTOR = [1, 2, 4, 7, 12]


def equip_id(kind, tier):
    return 1000000 + (kind - 100) * 10000 + (tier - 1)


for kind, en, ko, base in KINDS:
    for t in range(1, 6):
        cols = {c: v * TIER_FACTOR[t - 1] for c, v in base.items()}
        item(equip_id(kind, t), t, f"{TIERS[t - 1][0]} {en}", f"{TIERS[t - 1][1]} {ko}", **cols)

# Stat items, group g = (id - 2000000) / 100. Values are base points in the units the stats use:
# crit rate in tenths of a percent, speeds, dodge, experience and drop in hundredths.
item(2000000, 1, "Adventurer's Pack", "모험가의 꾸러미", attack=10, defense=2, hitRate=10, hpMax=20, mpMax=10)
STAT_LINES = [  # group, column, English, Korean, values per tier
    (1, "attack", "Might Tonic", "힘의 물약", [3, 8, 20, 50, 120, 300]),
    (2, "defense", "Guard Tonic", "수호의 물약", [2, 5, 12, 30, 75, 180]),
    (3, "hitRate", "Focus Tonic", "집중의 물약", [3, 8, 20, 50, 120, 300]),
    (4, "hpMax", "Vigor Tonic", "활력의 물약", [3, 6, 15, 30]),
    (5, "mpMax", "Spirit Tonic", "정신의 물약", [3, 6, 15, 30]),
]
ROMAN = ["I", "II", "III", "IV", "V", "VI"]
for g, col, en, ko, values in STAT_LINES:
    for n, v in enumerate(values):
        item(2000000 + 100 * g + n, n + 1, f"{en} {ROMAN[n]}", f"{ko} {ROMAN[n]}", **{col: v})
item(2000600, 1, "Keen Eye Draught", "예리한 눈의 비약", critRate=5)
item(2000601, 2, "Brutal Draught", "잔혹의 비약", critDamage=5)
item(2000602, 3, "Assassin Draught", "암살자의 비약", critRate=10, critDamage=10)
item(2000700, 1, "Fury Elixir", "분노의 영약", damage=2)
item(2000701, 2, "Hunter Elixir", "사냥꾼의 영약", normalMonsterDamage=3)
item(2000702, 2, "Slayer Elixir", "처단자의 영약", bossMonsterDamage=3)
item(2000703, 3, "Arcane Elixir", "비전의 영약", skillDamage=5)
item(2000800, 2, "Quickdraw Feather", "속사의 깃털", attackSpeed=10)
item(2000801, 2, "Swift Feather", "질풍의 깃털", moveSpeed=10)
item(2000802, 2, "Arrow Feather", "화살의 깃털", bulletSpeed=10)
item(2000900, 2, "Shadow Step Powder", "그림자 걸음 가루", avoid=2)
item(2000901, 3, "Phantom Powder", "환영의 가루", avoid=5)
item(2001000, 2, "Scholar Scroll", "학자의 두루마리", expRate=10)
item(2001001, 2, "Fortune Scroll", "행운의 두루마리", drop=10)
item(2001100, 3, "Steady Rune", "굳건함의 룬", slowResist=1)
item(2001101, 3, "Force Rune", "힘의 룬", stageForce_1=5)
item(2001102, 3, "Piercing Rune", "관통의 룬", ignoreDef=10)

# Potions: hit points 20100xx, mana 20101xx; the percentage of the maximum restored by one.
item(2010000, 1, "Small Red Potion", "작은 빨간 포션", hpRateRecover=30)
item(2010001, 2, "Red Potion", "빨간 포션", hpRateRecover=50)
item(2010002, 3, "Large Red Potion", "큰 빨간 포션", hpRateRecover=100)
item(2010100, 1, "Small Blue Potion", "작은 파란 포션", mpRateRecover=30)
item(2010101, 2, "Blue Potion", "파란 포션", mpRateRecover=50)
item(2010102, 3, "Large Blue Potion", "큰 파란 포션", mpRateRecover=100)

# Kind 202: crafted reagents that the higher recipes consume.
item(2020000, 2, "Alchemy Catalyst", "연금 촉매")
item(2020001, 4, "Philosopher's Salt", "현자의 소금")

# Materials. 3000003..3000007 are paid only by dungeons (one tab each).
MATERIALS = [
    (3000000, 1, "Slime Gel", "슬라임 젤"),
    (3000001, 1, "Iron Ore", "철광석"),
    (3000002, 1, "Timber", "목재"),
    (3000003, 2, "Ember Shard", "불씨 조각"),
    (3000004, 2, "Frost Shard", "서리 조각"),
    (3000005, 3, "Storm Shard", "폭풍 조각"),
    (3000006, 3, "Earth Shard", "대지 조각"),
    (3000007, 4, "Void Shard", "공허 조각"),
    (3000008, 1, "Leather", "가죽"),
    (3000009, 2, "Silver Ore", "은광석"),
    (3000010, 3, "Crystal", "수정"),
    (3000011, 3, "Gold Ore", "금광석"),
    (3000012, 4, "Mithril", "미스릴"),
    (3000013, 5, "Dragon Scale", "용의 비늘"),
    (3000014, 5, "Star Dust", "별가루"),
]
for iid, tier, en, ko in MATERIALS:
    item(iid, tier, en, ko)

items.sort(key=lambda r: r[0])
ITEM_IDS = {r[0] for r in items}

# ---------------------------------------------------------------------------------------------- cards
# (id, tier, English name, {column: value at level 1}); level n gives n times the level-1 value.
CARDS = [
    (1101, 1, "Wolf", {"attackPer": 3}),
    (1102, 1, "Tortoise", {"defensePer": 3}),
    (1103, 1, "Bear", {"hpMaxPer": 5}),
    (1104, 1, "Hawk", {"hitRatePer": 3}),
    (1105, 1, "Owl", {"expRate": 5}),
    (1106, 1, "Magpie", {"drop": 5}),
    (1201, 2, "Viper", {"critDamagePer": 5}),
    (1202, 2, "Boar", {"damagePer": 3}),
    (1203, 2, "Hound", {"normalMonsterDamagePer": 5}),
    (1204, 2, "Moth", {"mpMaxPer": 5}),
    (1205, 2, "Toad", {"potionTime": 2}),
    (1301, 3, "Griffin", {"bossMonsterDamagePer": 5}),
    (1302, 3, "Fox Spirit", {"doubleChance": 1}),
    (1303, 3, "Hare", {"stageJump": 1}),
    (1304, 3, "Sage", {"skillDamagePer": 5, "skillChance": 1}),
    (1401, 4, "Dragon", {"attackPer": 10, "defensePer": 10}),
    (1402, 4, "Basilisk", {"ignoreDefPer": 5, "slowResist": 2}),
    (1403, 4, "Phoenix", {"stagePer": 2, "stageForce_1": 5}),
    # Never drawn nor shown: kept for rewards outside the draw.
    (1900, 3, "Pathfinder", {"expRate": 10}),
    (2000, 4, "Founder", {"drop": 10}),
]

# ---------------------------------------------------------------------------------------------- drops
# Rolled in this order on every kill of a stage at or past `stage`; rate in percent before the drop
# stat (250 % at the start) scales it.
DROPS = [
    (3000000, 1, 4.0), (3000001, 1, 3.0), (2010000, 1, 1.0),
    (equip_id(100, 1), 1, 0.3), (equip_id(102, 1), 1, 0.3),
    (3000002, 3, 3.0), (equip_id(101, 1), 3, 0.25), (equip_id(104, 1), 3, 0.25),
    (3000008, 5, 2.0),
    (2000100, 8, 0.15), (2000200, 8, 0.15), (2000300, 8, 0.15),
    (2000400, 15, 0.15), (3000009, 25, 4.0),
    (3000010, 45, 4.0),
    (equip_id(100, 2), 90, 0.15), (equip_id(102, 2), 90, 0.15),
    (equip_id(103, 1), 95, 0.2), (equip_id(107, 1), 95, 0.2),
    (3000011, 100, 3.0), (equip_id(101, 2), 105, 0.15),
    (2010001, 110, 0.8), (2010101, 110, 0.8),
    (equip_id(105, 1), 115, 0.2), (equip_id(106, 1), 115, 0.2), (2010100, 120, 1.0),
    (3000012, 120, 2.0), (2010002, 120, 0.5), (2010102, 120, 0.5),
    (equip_id(108, 1), 130, 0.2), (equip_id(109, 1), 130, 0.2),
    (equip_id(100, 3), 140, 0.1), (equip_id(102, 3), 140, 0.1), (equip_id(100, 4), 160, 0.1),
    (3000013, 250, 1.5), (equip_id(100, 5), 250, 0.05),
    (3000014, 500, 1.0),
]

# ---------------------------------------------------------------------------------------------- dungeons
# Five reward shards, each with rising stages (never a multiple of 50, where the boss multiplier
# would make the dungeon monster weaker than its neighbours).
DUNGEON_START = {3000003: 20, 3000004: 30, 3000005: 40, 3000006: 60, 3000007: 80}
DUNGEON_STEPS = [(1, 1), (2, 2), (4, 3), (8, 5), (16, 8)]  # (stage factor, quantity per kill)

# ---------------------------------------------------------------------------------------------- recipes
# (product, quantity per run, base seconds, [(material, quantity per run), ...]) in screen order.
RECIPES = [
    (2000200, 1, 10, [(3000000, 3)]),  # the tutorial's craft: gel drops from stage 1
    (2000100, 1, 10, [(3000001, 3)]),
    (2000300, 1, 12, [(3000000, 2), (3000002, 2)]),
    (2000400, 1, 12, [(3000000, 2), (3000008, 2)]),
    (2000500, 1, 15, [(3000002, 3)]),
    (2010000, 2, 8, [(3000000, 2)]),
    (2010100, 2, 8, [(3000002, 2)]),
    (2020000, 1, 20, [(3000001, 4), (3000002, 4), (3000008, 4)]),
    (2000201, 1, 20, [(3000000, 5), (3000009, 2)]),
    (2000101, 1, 20, [(3000001, 5), (3000009, 2)]),
    (2000301, 1, 20, [(3000002, 4), (3000009, 2)]),
    (2000401, 1, 20, [(3000008, 4), (3000009, 2)]),
    (2000501, 1, 20, [(3000002, 4), (3000009, 2)]),
    (3000009, 1, 30, [(3000001, 6)]),
    (3000010, 1, 40, [(3000009, 4), (3000002, 4)]),
    (2000202, 1, 30, [(3000009, 4), (3000010, 2), (2020000, 1)]),
    (2000102, 1, 30, [(3000001, 8), (3000010, 2), (2020000, 1)]),
    (2000302, 1, 30, [(3000002, 8), (3000010, 2), (2020000, 1)]),
    (2000402, 1, 30, [(3000008, 8), (3000010, 2), (2020000, 1)]),
    (2000502, 1, 30, [(3000002, 8), (3000010, 2), (2020000, 1)]),
    (2010001, 2, 20, [(3000000, 4), (3000010, 1)]),
    (2010101, 2, 20, [(3000002, 4), (3000010, 1)]),
    (2000600, 1, 40, [(3000010, 3), (3000003, 1)]),
    (2000601, 1, 40, [(3000010, 3), (3000003, 1)]),
    (2000700, 1, 40, [(3000010, 2), (3000004, 1)]),
    (2000701, 1, 40, [(3000010, 2), (3000004, 1)]),
    (2000702, 1, 40, [(3000010, 2), (3000005, 1)]),
    (2000703, 1, 60, [(3000011, 2), (3000005, 1)]),
    (2000800, 1, 60, [(3000011, 2), (3000006, 1)]),
    (2000801, 1, 60, [(3000011, 2), (3000006, 1)]),
    (2000802, 1, 60, [(3000011, 2), (3000006, 1)]),
    (2000900, 1, 60, [(3000011, 2), (3000007, 1)]),
    (2001000, 1, 60, [(3000011, 2), (3000003, 2)]),
    (2001001, 1, 60, [(3000011, 2), (3000004, 2)]),
    (2020001, 1, 90, [(3000011, 3), (2020000, 3)]),
    (2000203, 1, 60, [(3000011, 4), (3000003, 2), (2020000, 2)]),
    (2000103, 1, 60, [(3000011, 4), (3000004, 2), (2020000, 2)]),
    (2000303, 1, 60, [(3000011, 4), (3000005, 2), (2020000, 2)]),
    (2000403, 1, 60, [(3000011, 4), (3000006, 2), (2020000, 2)]),
    (2000503, 1, 60, [(3000011, 4), (3000007, 2), (2020000, 2)]),
    (2000602, 1, 90, [(3000012, 2), (3000003, 3), (2020001, 1)]),
    (2000901, 1, 90, [(3000012, 2), (3000007, 3), (2020001, 1)]),
    (2001100, 1, 120, [(3000012, 3), (3000006, 3), (2020001, 1)]),
    (2001101, 1, 120, [(3000012, 3), (3000005, 3), (2020001, 1)]),
    (2001102, 1, 120, [(3000012, 3), (3000004, 3), (2020001, 1)]),
    (2010002, 2, 60, [(3000012, 1), (2010001, 2)]),
    (2010102, 2, 60, [(3000012, 1), (2010101, 2)]),
    (2000204, 1, 120, [(3000012, 4), (3000003, 3), (2020001, 1)]),
    (2000104, 1, 120, [(3000012, 4), (3000004, 3), (2020001, 1)]),
    (2000304, 1, 120, [(3000012, 4), (3000005, 3), (2020001, 1)]),
    (2000205, 1, 180, [(3000013, 4), (3000006, 3), (2020001, 2)]),
    (2000105, 1, 180, [(3000013, 4), (3000007, 3), (2020001, 2)]),
    (2000305, 1, 180, [(3000013, 4), (3000014, 2), (2020001, 2)]),
]
# Equipment: tier 1 from the first drops, each later tier from the previous piece and rarer ore.
EQUIP_TIER_MATS = [
    [(3000001, 4), (3000008, 2)],
    [(3000009, 4), (3000008, 4)],
    [(3000010, 4), (3000003, 2), (2020000, 1)],
    [(3000012, 4), (3000005, 2), (2020001, 1)],
    [(3000013, 4), (3000007, 3), (2020001, 2)],
]
for kind, _en, _ko, _base in KINDS:
    for t in range(1, 6):
        mats = list(EQUIP_TIER_MATS[t - 1])
        if t > 1:
            mats.insert(0, (equip_id(kind, t - 1), 1))
        RECIPES.append((equip_id(kind, t), 1, [15, 30, 60, 120, 240][t - 1], mats))

# ---------------------------------------------------------------------------------------------- rewards
QUESTS = [  # id = event id: (require, cash)
    (0, 3, 30),    # claim three other quests
    (1, 1, 200),   # prestige once
    (2, 3, 100),   # watch three advertisements
    (3, 2, 80),    # clear two dungeons
    (4, 50, 50),   # clear fifty stages
    (5, 2, 40),    # claim two playtime rewards
]
DAILY = [100, 110, 120, 130, 150, 170, 200]  # rises every day of the week, as a player expects
PLAYTIME = [(5, 30), (10, 40), (20, 50), (30, 60), (60, 80), (90, 100), (120, 150), (180, 200)]


def exp_for_level(lv):
    return int(20 + 15 * lv ** 1.5 + 0.2 * lv ** 3)


# ---------------------------------------------------------------------------------------------- output
def write_csv(table, header, rows):
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    w.writerow(header)
    for r in rows:
        w.writerow(r)
    path = os.path.join(TABLES, table + ".csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(buf.getvalue())


def fmt_rate(r):
    return ("%.2f" % r).rstrip("0").rstrip(".")


def build():
    rows = []
    for iid, tier, cols in items:
        rows.append([names[iid][0], iid, tier] + [cols.get(c, 0) for c in ITEM_PER + ITEM_FLAT]
                    + [cols.get("hpRateRecover", 0), cols.get("mpRateRecover", 0), 1])
    write_csv("item", ITEM_COLS, rows)

    rows = []
    for cid, tier, en, bonus in CARDS:
        for lv in range(1, 6):
            rows.append([f"{en} {lv}", cid, tier, lv] + [bonus.get(c, 0) * lv for c in CARD_BONUS])
    write_csv("card", CARD_COLS, rows)

    write_csv("exp", ["name", "lv", "exp"], [[f"Lv {lv}", lv, exp_for_level(lv)] for lv in range(1, 100)])

    for iid, _s, _r in DROPS:
        assert iid in ITEM_IDS, iid
    write_csv("drop", ["name", "item", "stage", "rate"],
              [[names[i][0], i, s, fmt_rate(r)] for i, s, r in DROPS])

    rows = []
    for reward, start in DUNGEON_START.items():
        for factor, qty in DUNGEON_STEPS:
            stage = start * factor
            if stage % 50 == 0:
                stage -= 5
            rows.append([f"{names[reward][0]} {stage}", stage, reward, qty])
    write_csv("dungeon", ["name", "stage", "item", "quantity"], rows)

    write_csv("playtime", ["name", "id", "require", "quantity"],
              [[f"{m} minutes", i, m, q] for i, (m, q) in enumerate(PLAYTIME)])
    write_csv("daily_Reward", ["name", "id", "quantity"], [[f"Day {i + 1}", i, q] for i, q in enumerate(DAILY)])
    write_csv("quest", ["name", "id", "require", "quantity"],
              [[terms.QUESTS_EN[i], i, req, q] for i, req, q in QUESTS])

    craft, material = [], []
    for rid, (product, qty, secs, mats) in enumerate(RECIPES, start=1):
        assert product in ITEM_IDS, product
        assert secs >= 1
        craft.append([names[product][0], rid, product, qty, secs])
        seen = set()
        for m, q in mats:
            assert m in ITEM_IDS and m not in seen, (rid, m)
            seen.add(m)
            material.append([f"{names[product][0]} <- {names[m][0]}", rid, m, q])
    write_csv("recipe_Craft", ["name", "id", "item", "quantity", "time"], craft)
    write_csv("recipe_Material", ["name", "id", "item", "quantity"], material)

    kinds = sorted({iid // 10000 for iid in ITEM_IDS})
    for lang, idx in (("en", 0), ("ko", 1)):
        out = dict(terms.fixed(lang))
        for k in kinds:
            out[f"ItemInfo/type_{k}"] = terms.KIND_NAMES[k][idx]
        for iid in sorted(ITEM_IDS):
            out[f"Item/item_{iid}_Name"] = names[iid][idx]
        with open(os.path.join(I18N, lang + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(out, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")


if __name__ == "__main__":
    build()
