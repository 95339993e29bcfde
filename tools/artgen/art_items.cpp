// Item icons: 16 x 16 grids, scaled x4. The kind decides the shape, the tier the colour of the metal or
// gem, the stat an item raises the colour of what is inside the bottle.
#include <cmath>
#include <functional>

#include "tools/artgen/artgen.h"

namespace artgen {
namespace {

// The shape functions below use fixed coordinates for a 16-cell grid, so changing this value alone
// resizes the canvas but not the drawings.
constexpr int kIcon = 16;

const Rgba kWood = rgb(0x8a5a34);
const Rgba kLeather = rgb(0x9c6b3e);
const Rgba kGlass = rgb(0xd8ecf4, 200);
const Rgba kPaper = rgb(0xecdcae);

// Draws one part in its base colour, shades it with its own ramp and lays it over the icon.
void layer(Canvas& icon, Rgba base, const std::function<void(Canvas&, Rgba)>& draw) {
    // The part gets a blank canvas of its own, so the shading sees only this part and not what the
    // icon already holds. It also lets a draw function paint kClear to cut a hole in its own part,
    // with earlier layers still showing through. Parts laid later cover earlier ones, so the order
    // of layer calls matters.
    Canvas part(icon.width(), icon.height());
    draw(part, base);
    Ramp r = rampOf(base);
    part.shadeInside(r.light, r.dark);
    icon.paste(part, 0, 0);
}

// Only the presence of a bonus key counts, not its value. The table is searched in order and the
// first match wins: a row with both attack and defense gets the attack red. A row with none of
// these keys gets the neutral grey at the end.
Rgba statColour(const ItemRow& row) {
    static const std::pair<const char*, uint32_t> kColours[] = {
        {"attack", 0xe0483a},
        {"defense", 0x5a8ad8},
        {"hitRate", 0xf0d040},
        {"hpMax", 0xf06080},
        {"mpMax", 0x4a62f0},
        {"critRate", 0xff8a20},
        {"critDamage", 0xff6a20},
        {"damage", 0xc02040},
        {"normalMonsterDamage", 0xd05030},
        {"bossMonsterDamage", 0x9a2060},
        {"skillDamage", 0x40b0f0},
        {"attackSpeed", 0x50e0d0},
        {"moveSpeed", 0x60f0a0},
        {"bulletSpeed", 0x80d0ff},
        {"avoid", 0x9a90c0},
        {"expRate", 0x60d050},
        {"drop", 0xf0c030},
        {"slowResist", 0x8060d0},
        {"stageForce_1", 0xb040e0},
        {"ignoreDef", 0xe040a0},
    };
    for (auto [col, hex] : kColours)
        if (row.bonuses.count(col)) return rgb(hex);
    return rgb(0xc0c0c0);
}

void sword(Canvas& c, Rgba metal) {
    layer(c, metal, [](Canvas& p, Rgba m) {
        // The blade is a staircase of overlapping 2 x 2 squares, from (4, 10) at i = 0 to (12, 2)
        // at i = 8; the three single cells after it form the point.
        for (int i = 0; i < 9; ++i) p.fillRect(4 + i, 10 - i, 2, 2, m);
        p.set(13, 1, m), p.set(14, 1, m), p.set(14, 2, m);
    });
    // The guard crosses the foot of the blade, so it has to be laid after it.
    layer(c, rgb(0xd0a040), [](Canvas& p, Rgba g) { p.line(2, 9, 6, 13, g), p.line(3, 9, 7, 13, g); });
    layer(c, kWood, [](Canvas& p, Rgba w) { p.fillRect(2, 12, 2, 2, w), p.set(1, 14, w), p.set(2, 14, w); });
}

void helm(Canvas& c, Rgba metal) {
    layer(c, metal, [](Canvas& p, Rgba m) {
        p.fillEllipse(8, 8, 6, 6, m);
        p.fillRect(2, 8, 12, 5, m);
    });
    // Drawn straight on the icon rather than through layer, so the slit keeps the flat outline
    // colour without shading.
    c.fillRect(4, 8, 8, 2, kOutline);
    layer(c, rgb(0xd04040), [](Canvas& p, Rgba r) { p.fillRect(7, 0, 2, 3, r); });
}

void armor(Canvas& c, Rgba metal) {
    layer(c, metal, [](Canvas& p, Rgba m) {
        p.fillPolygon({{2, 3}, {6, 2}, {10, 2}, {14, 3}, {13, 8}, {12, 8}, {12, 14}, {4, 14}, {4, 8}, {3, 8}}, m);
    });
    // The seam runs down to row 13 and is drawn before the belt, which then covers it at row 10.
    c.line(8, 4, 8, 13, shade(metal, 0.7f));
    layer(c, rgb(0xd0a040), [](Canvas& p, Rgba g) { p.fillRect(5, 10, 6, 1, g); });
}

void gloves(Canvas& c, Rgba metal) {
    layer(c, kLeather, [](Canvas& p, Rgba l) {
        p.fillRect(4, 6, 7, 7, l);
        p.fillRect(4, 3, 2, 4, l), p.fillRect(6, 2, 2, 4, l), p.fillRect(8, 2, 2, 4, l), p.fillRect(10, 4, 2, 3, l);
        p.fillRect(11, 7, 3, 2, l);
    });
    // The cuff starts on row 12, the last row of the palm, so the two join without a gap.
    layer(c, metal, [](Canvas& p, Rgba m) { p.fillRect(3, 12, 9, 3, m); });
}

void boots(Canvas& c, Rgba metal) {
    layer(c, kLeather, [](Canvas& p, Rgba l) {
        p.fillRect(4, 2, 6, 10, l);
        p.fillRect(4, 10, 10, 4, l);
    });
    layer(c, metal, [](Canvas& p, Rgba m) { p.fillRect(3, 2, 8, 2, m), p.fillRect(4, 13, 10, 2, m); });
}

void ring(Canvas& c, Rgba gem) {
    layer(c, rgb(0xe0b040), [](Canvas& p, Rgba g) {
        p.fillEllipse(8, 10, 5, 4.5f, g);
        // Clearing the middle before the part is shaded turns the disc into a band about two cells
        // thick. The gem is laid afterwards and covers the top of the band.
        p.fillEllipse(8, 10, 3, 2.5f, kClear);
    });
    layer(c, gem, [](Canvas& p, Rgba m) { p.fillPolygon({{8, 1}, {12, 4}, {8, 7}, {4, 4}}, m); });
}

void amulet(Canvas& c, Rgba gem) {
    Rgba chain = rgb(0xe0b040);
    // Both halves of the chain meet at (8, 8); the gem, whose top reaches row 7, is laid later and
    // hides the join.
    c.line(3, 1, 8, 8, chain), c.line(13, 1, 8, 8, chain);
    layer(c, gem, [](Canvas& p, Rgba m) { p.fillEllipse(8, 11, 3.5f, 4, m); });
}

void belt(Canvas& c, Rgba metal) {
    layer(c, kLeather, [](Canvas& p, Rgba l) { p.fillRect(1, 6, 14, 5, l); });
    layer(c, metal, [](Canvas& p, Rgba m) {
        p.fillRect(6, 5, 5, 7, m);
        // The hole is cut only in the buckle's own canvas, so the leather laid before it shows
        // through.
        p.fillRect(7, 7, 3, 3, kClear);
    });
}

void cloak(Canvas& c, Rgba cloth) {
    layer(c, cloth, [](Canvas& p, Rgba m) { p.fillPolygon({{5, 2}, {11, 2}, {15, 15}, {1, 15}}, m); });
    layer(c, rgb(0xd0a040), [](Canvas& p, Rgba g) { p.fillRect(5, 1, 6, 2, g); });
    c.line(8, 4, 8, 14, shade(cloth, 0.65f));
}

void earring(Canvas& c, Rgba gem) {
    Rgba gold = rgb(0xe0b040);
    c.ellipse(8, 4, 3, 3, gold);
    c.line(8, 7, 8, 8, gold);
    layer(c, gem, [](Canvas& p, Rgba m) { p.fillPolygon({{8, 8}, {11, 12}, {8, 15}, {5, 12}}, m); });
}

// A round flask: the liquid shows the stat, the cork the tier.
void flask(Canvas& c, Rgba liquid, Rgba cork, float size) {
    // The size scales the round body only. The neck and cork keep fixed cells, so they fit
    // together at each size.
    layer(c, kGlass, [size](Canvas& p, Rgba g) {
        p.fillEllipse(8, 10.5f, 4.5f * size, 4.5f * size, g);
        p.fillRect(6, 3, 4, 5, g);
    });
    layer(c, liquid, [size](Canvas& p, Rgba l) {
        p.fillEllipse(8, 10.5f, 3.5f * size, 3.5f * size, l);
        // Cuts rows 5 to 8 off the liquid, which leaves a level surface at row 9 with empty glass
        // above it.
        p.fillRect(3, 5, 10, 4, kClear);
    });
    // The glint is set after the liquid, which would otherwise cover it.
    c.set(6, 9, rgb(0xffffff)), c.set(6, 10, rgb(0xffffff));
    layer(c, cork, [](Canvas& p, Rgba k) { p.fillRect(6, 1, 4, 3, k); });
}

void vial(Canvas& c, Rgba liquid, Rgba cork) {
    layer(c, kGlass, [](Canvas& p, Rgba g) { p.fillRect(6, 3, 5, 12, g); });
    layer(c, liquid, [](Canvas& p, Rgba l) { p.fillRect(7, 7, 3, 7, l); });
    layer(c, cork, [](Canvas& p, Rgba k) { p.fillRect(6, 1, 5, 2, k); });
}

void feather(Canvas& c, Rgba colour) {
    layer(c, colour, [](Canvas& p, Rgba m) { p.fillPolygon({{13, 1}, {15, 3}, {6, 12}, {3, 11}, {4, 8}}, m); });
    c.line(2, 14, 13, 2, shade(colour, 0.5f));
}

void pouch(Canvas& c, Rgba colour, Rgba tie) {
    layer(c, kLeather, [](Canvas& p, Rgba l) {
        p.fillEllipse(8, 10.5f, 6, 4.5f, l);
        p.fillPolygon({{5, 4}, {11, 4}, {10, 7}, {6, 7}}, l);
    });
    layer(c, tie, [](Canvas& p, Rgba t) { p.fillRect(5, 6, 6, 2, t); });
    layer(c, colour, [](Canvas& p, Rgba m) { p.fillEllipse(8, 3, 3, 2, m); });
}

void scroll(Canvas& c, Rgba seal) {
    layer(c, kPaper, [](Canvas& p, Rgba m) { p.fillRect(3, 3, 10, 10, m); });
    layer(c, kWood, [](Canvas& p, Rgba w) { p.fillRect(2, 2, 12, 2, w), p.fillRect(2, 12, 12, 2, w); });
    // Gives three lines of writing, on rows 5, 7 and 9.
    for (int y = 5; y <= 10; y += 2) c.line(5, y, 10, y, shade(kPaper, 0.6f));
    layer(c, seal, [](Canvas& p, Rgba s) { p.fillEllipse(11, 11, 2, 2, s); });
}

void runeStone(Canvas& c, Rgba glow) {
    layer(c, rgb(0x8088a0), [](Canvas& p, Rgba s) { p.fillPolygon({{4, 2}, {12, 3}, {14, 12}, {9, 15}, {2, 12}}, s); });
    c.line(8, 5, 8, 12, glow), c.line(6, 7, 10, 7, glow), c.line(6, 11, 10, 9, glow);
}

void pack(Canvas& c, Rgba tierCol) {
    layer(c, rgb(0xa07040), [](Canvas& p, Rgba l) { p.fillRect(2, 5, 12, 9, l), p.fillRect(4, 3, 8, 3, l); });
    layer(c, tierCol, [](Canvas& p, Rgba m) { p.fillRect(2, 8, 12, 2, m), p.fillRect(7, 7, 2, 4, m); });
}

void material(Canvas& c, const ItemRow& row) {
    // The seed depends on the id alone, so the random specks of an item do not change with the
    // order in which items are drawn or with its other columns.
    Rng rng(hashOf("material" + std::to_string(row.id)));
    // Materials with a shape of their own return from the switch. The other ids go on to the shard
    // table, and whatever is not found there is drawn as ore.
    switch (row.id) {
        case 3000000:  // gel
            layer(c, rgb(0x60d090),
                  [](Canvas& p, Rgba g) { p.fillEllipse(8, 10, 6, 4.5f, g), p.fillEllipse(8, 7, 3.5f, 3, g); });
            c.set(6, 7, rgb(0xffffff));
            return;
        case 3000002:  // timber
            layer(c, kWood, [](Canvas& p, Rgba w) { p.fillRect(2, 5, 12, 6, w); });
            layer(c, rgb(0xd8b078), [](Canvas& p, Rgba e) { p.fillEllipse(13, 8, 2, 3, e); });
            c.line(3, 7, 10, 7, shade(kWood, 0.7f));
            return;
        case 3000008:  // leather
            layer(c, kLeather, [](Canvas& p, Rgba l) {
                p.fillPolygon({{3, 3}, {13, 2}, {14, 13}, {8, 11}, {2, 14}}, l);
            });
            return;
        case 3000013:  // scale
            layer(c, rgb(0xd04030), [](Canvas& p, Rgba s) {
                p.fillPolygon({{8, 1}, {14, 6}, {12, 13}, {4, 13}, {2, 6}}, s);
            });
            c.line(8, 3, 8, 12, rgb(0xffb060));
            return;
        case 3000014:  // star dust
            for (int i = 0; i < 7; ++i) {
                // Each speck is a cross reaching one cell out from its centre; centres from 2 to
                // 14 keep its arms inside the grid.
                int x = rng.range(2, 14), y = rng.range(2, 14);
                layer(c, rgb(0xf8e070),
                      [x, y](Canvas& p, Rgba s) { p.fillRect(x - 1, y, 3, 1, s), p.fillRect(x, y - 1, 1, 3, s); });
            }
            return;
        default: break;
    }
    static const std::pair<int, uint32_t> kShards[] = {
        {3000003, 0xff6a30}, {3000004, 0x80d8ff}, {3000005, 0xf0e050},
        {3000006, 0x80c050}, {3000007, 0x9050e0}, {3000010, 0xc080ff},
    };
    for (auto [id, hex] : kShards)
        if (id == row.id) {
            layer(c, rgb(hex), [](Canvas& p, Rgba s) {
                p.fillPolygon({{7, 1}, {11, 5}, {10, 14}, {5, 14}, {4, 5}}, s);
                p.fillPolygon({{12, 6}, {14, 9}, {12, 14}, {10, 12}}, s);
            });
            c.line(7, 3, 7, 12, shade(rgb(hex), 1.5f));
            return;
        }
    // Ores: a rough grey rock with veins of the metal.
    static const std::pair<int, uint32_t> kOres[] = {
        {3000001, 0xb07050},
        {3000009, 0xe0e8f0},
        {3000011, 0xf0c030},
        {3000012, 0x60e0d0},
    };
    // The tier colour is the fallback: an id missing from the ore table still gets a rock, with
    // veins in the colour of its tier.
    Rgba vein = tierColour(row.tier);
    for (auto [id, hex] : kOres)
        if (id == row.id) vein = rgb(hex);
    layer(c, rgb(0x707480), [](Canvas& p, Rgba s) {
        p.fillPolygon({{3, 5}, {8, 2}, {13, 4}, {14, 11}, {9, 14}, {2, 12}}, s);
    });
    for (int i = 0; i < 4; ++i) {
        int x = rng.range(4, 12), y = rng.range(4, 12);
        c.fillRect(x, y, 2, 2, vein);
        c.set(x, y, shade(vein, 1.4f));
    }
}

}  // namespace

Rgba tierColour(int tier) {
    static const uint32_t kTiers[] = {0xa8b0b8, 0x5cc35a, 0x4a8ff0, 0xb05ee8, 0xf0a030, 0xf04848};
    // Tiers outside 1 to 6 take the nearest end of the table, so 0 gives the first colour and 9
    // the sixth. The upper bound must match the length of kTiers, since it guards the index.
    if (tier < 1) tier = 1;
    if (tier > 6) tier = 6;
    return rgb(kTiers[tier - 1]);
}

Canvas itemIcon(const ItemRow& row) {
    Canvas c(kIcon, kIcon);
    // The id encodes the kind in the digits above the last four: 1030002 / 10000 is 103, gloves.
    // Ids from 3000000 give 300 or more and reach the material branch, as does any other kind not
    // handled here.
    const int kind = row.id / 10000;
    const Rgba tc = tierColour(row.tier);
    const Rgba stat = statColour(row);
    if (kind >= 100 && kind <= 109) {
        switch (kind) {
            case 100: sword(c, tc); break;
            case 101: helm(c, tc); break;
            case 102: armor(c, tc); break;
            case 103: gloves(c, tc); break;
            case 104: boots(c, tc); break;
            case 105: ring(c, tc); break;
            case 106: amulet(c, tc); break;
            case 107: belt(c, tc); break;
            case 108: cloak(c, tc); break;
            // The range check above leaves only 109 for this case.
            default: earring(c, tc); break;
        }
    } else if (kind == 200) {
        // Within kind 200 the hundreds select the shape: 2000812 gives group 8, a feather. Groups
        // 1 to 5 are flasks that grow slightly with the tier, for example 0.85 + 0.03 * 4 = 0.97
        // at tier 4. Group 11 and above are rune stones.
        const int group = (row.id - 2000000) / 100;
        if (group == 0) pack(c, tc);
        else if (group <= 5) flask(c, stat, tc, 0.85f + 0.03f * float(row.tier));
        else if (group <= 7) vial(c, stat, tc);
        else if (group == 8) feather(c, stat);
        else if (group == 9) pouch(c, stat, tc);
        else if (group == 10) scroll(c, stat);
        else runeStone(c, stat);
    } else if (kind == 201) {
        // The key hpRateRecover is not in the table of statColour, so the liquid is chosen here:
        // red when the row has it, blue in every other case. The flask grows by a tenth per tier,
        // from 0.8 at tier 1 to 1.0 at tier 3.
        Rgba liquid = row.bonuses.count("hpRateRecover") ? rgb(0xe83040) : rgb(0x3a70f0);
        flask(c, liquid, tc, 0.8f + 0.1f * float(row.tier - 1));
    } else if (kind == 202) {
        layer(c, kGlass, [](Canvas& p, Rgba g) { p.fillRect(3, 4, 10, 11, g); });
        layer(c, tc, [](Canvas& p, Rgba m) { p.fillPolygon({{8, 5}, {11, 9}, {8, 14}, {5, 9}}, m); });
        layer(c, kWood, [](Canvas& p, Rgba w) { p.fillRect(3, 2, 10, 2, w); });
    } else {
        material(c, row);
    }
    // Runs once on the finished icon, after all parts are joined, so it works on the whole
    // silhouette and not on each part.
    c.outline();
    return c;
}

void drawItems(const Catalog& catalog, Output& out) {
    // The picture name is built from the id alone, so ids must be unique in the catalog for each
    // item to have its own picture. At scale 4 the 16-cell grid becomes 64 pixels wide.
    for (const auto& row : catalog.items) out.picture("Item/" + std::to_string(row.id), itemIcon(row), 4);
}

}  // namespace artgen
