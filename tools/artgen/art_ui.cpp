// Cards and the interface pieces: frames, buttons, bars, stars, locks, menu icons, equipment
// placeholders. Nine-slice pieces keep a 2-pixel border so that they stretch cleanly.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/artgen.h"

namespace artgen {
namespace {

// Tier picks one of four frame colours. The clamp comes before the table is indexed, so a tier
// outside 1 to 4 takes the nearest end: 0 gives the first colour and 7 the fourth.
Rgba cardFrame(int tier) {
    static const uint32_t kFrames[] = {0xc08050, 0xc8d0dc, 0xf0c040, 0xb070f0};
    return rgb(kFrames[std::clamp(tier, 1, 4) - 1]);
}

// Ten corners go round the centre, switching between the full radius and 0.45 of it, which makes
// five points. The caller's canvas is painted directly, and shading or outlining is left to the
// caller.
void star(Canvas& c, float cx, float cy, float r, Rgba col) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Steps of a tenth of a turn, starting at minus a quarter turn. Since y grows downwards,
        // corner 0 lands at (cx, cy - r), the upper tip, and corner 5 is the inner notch straight
        // below.
        float a = -1.5707964f + float(i) * 0.62831855f;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    c.fillPolygon(pts, col);
}

// Two round lobes over a triangle. A lobe's outer edge lies 0.5 + 0.55 = 1.05 radii from the
// centre, the same as the triangle's half width, so the sides run on without a step. Change these
// three factors together.
void heart(Canvas& c, float cx, float cy, float r, Rgba col) {
    c.fillEllipse(cx - r * 0.5f, cy - r * 0.2f, r * 0.55f, r * 0.55f, col);
    c.fillEllipse(cx + r * 0.5f, cy - r * 0.2f, r * 0.55f, r * 0.55f, col);
    c.fillPolygon({{cx - r * 1.05f, cy}, {cx + r * 1.05f, cy}, {cx, cy + r * 1.1f}}, col);
}

// Flat top, upright sides down to 0.2 r below the centre, then a point at 1.2 r. With r = 6 and cy
// = 13 it covers y from 7 to about 20.
void shield(Canvas& c, float cx, float cy, float r, Rgba col) {
    c.fillPolygon(
        {{cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy + r * 0.2f}, {cx, cy + r * 1.2f}, {cx - r, cy + r * 0.2f}},
        col);
}

// Chooses a glyph by exact match on the bonus name; a name without a branch gets the diamond at
// the end. Several branches use fixed colours and ignore col, so a coin or crown stays gold in its
// fill whatever the card's tier.
void emblem(Canvas& c, const std::string& bonus, float cx, float cy, Rgba col) {
    if (bonus == "attackPer" || bonus == "ignoreDefPer") {
        // The blade is eleven overlapping 2x2 blocks climbing to the right. The guard on the next
        // line crosses it at a right angle near the lower end: for centre (12, 13) they meet at
        // (8, 17).
        for (int i = -5; i <= 5; ++i) c.fillRect(int(cx) + i, int(cy) - i, 2, 2, col);
        c.line(int(cx) - 6, int(cy) + 2, int(cx) - 2, int(cy) + 6, rgb(0xd0a040));
    } else if (bonus == "defensePer") {
        shield(c, cx, cy, 6, col);
    } else if (bonus == "hpMaxPer" || bonus == "mpMaxPer") {
        heart(c, cx, cy, 6, bonus == "hpMaxPer" ? rgb(0xf04860) : rgb(0x4a70f0));
    } else if (bonus == "hitRatePer") {
        // Painted from the largest to the smallest, since each ellipse covers the middle of the
        // one before: white of the eye, iris, pupil.
        c.fillEllipse(cx, cy, 7, 4, rgb(0xf0f0f0));
        c.fillEllipse(cx, cy, 3, 3, col);
        c.fillEllipse(cx, cy, 1.2f, 1.2f, kOutline);
    } else if (bonus == "expRate" || bonus == "stageJump") {
        star(c, cx, cy, 7, col);
    } else if (bonus == "drop" || bonus == "doubleChance") {
        c.fillEllipse(cx, cy, 6, 6, rgb(0xf0c030));
        c.fillRect(int(cx) - 1, int(cy) - 3, 2, 6, rgb(0xa07010));
        if (bonus == "doubleChance") c.fillEllipse(cx + 3, cy + 3, 4, 4, rgb(0xf8d850));
    } else if (bonus == "potionTime") {
        // The two triangles share the tip (cx, cy), which forms the neck of an hourglass.
        c.fillPolygon({{cx - 5, cy - 7}, {cx + 5, cy - 7}, {cx, cy}}, col);
        c.fillPolygon({{cx - 5, cy + 7}, {cx + 5, cy + 7}, {cx, cy}}, col);
    } else if (bonus == "bossMonsterDamagePer" || bonus == "stagePer") {
        c.fillPolygon({{cx - 7, cy + 4},
                       {cx - 7, cy - 4},
                       {cx - 3, cy},
                       {cx, cy - 6},
                       {cx + 3, cy},
                       {cx + 7, cy - 4},
                       {cx + 7, cy + 4}},
                      rgb(0xf0c030));
    } else {
        c.fillPolygon({{cx, cy - 7}, {cx + 6, cy}, {cx, cy + 7}, {cx - 6, cy}}, col);
    }
}

// Builds from back to front: gradient, speckles, frame, emblem, tier pips. A later step covers an
// earlier one, so the order decides what remains visible.
Canvas card(const CardRow& row) {
    Canvas c(24, 32);
    Rgba frame = cardFrame(row.tier);
    // The seed comes from the id and not from the tier or bonus, so editing those leaves the
    // speckle positions where they were.
    Rng rng(hashOf("Card/" + std::to_string(row.id)));
    Rgba bgTop = mix(rgb(0x1c1830), frame, 0.35f), bgBottom = rgb(0x141022);
    // Dividing by 31, the last row's index, makes the blend run from exactly 0 at the top row to
    // exactly 1 at the bottom one.
    for (int y = 0; y < 32; ++y) c.fillRect(0, y, 24, 1, mix(bgTop, bgBottom, float(y) / 31.0f));
    // A faint pattern of the card's own, so that two cards of one emblem still differ.
    for (int i = 0; i < 10; ++i) c.set(rng.range(3, 21), rng.range(3, 23), shade(frame, 0.55f));
    // Three nested one-pixel rings, dark, plain and light. Each is inset by one pixel, so its
    // width and height shrink by two. They leave x 3 to 20 and y 3 to 28 for the contents.
    c.rect(0, 0, 24, 32, shade(frame, 0.6f));
    c.rect(1, 1, 22, 30, frame);
    c.rect(2, 2, 20, 28, shade(frame, 1.3f));
    Rgba col = mix(frame, rgb(0xffffff), 0.2f);
    // The emblem gets a canvas of its own so that shading and outlining act on the glyph alone;
    // done on the card itself they would also work on the background and frame.
    Canvas mark(24, 32);
    emblem(mark, row.mainBonus, 12, 13, col);
    Ramp r = rampOf(col);
    mark.shadeInside(shade(r.light, 1.1f), r.dark);
    mark.outline();
    c.paste(mark, 0, 0);
    // One 2-pixel pip per tier, 4 pixels apart and centred on x = 12. Tier 3 starts at 12 - 6 + 1
    // = 7 and gives 7, 11 and 15. The tier is not clamped here: 0 draws no pip, and five, from x 3
    // to 20, is the most that fits inside the frame.
    for (int t = 0; t < row.tier; ++t) c.fillRect(12 - row.tier * 2 + t * 4 + 1, 25, 2, 2, frame);
    return c;
}

// A 2-pixel bordered panel; stretched by the interface as a nine-slice.
Canvas panel(int w, int h, Rgba fill, Rgba border) {
    // Outline ring, border ring, then a light row under the top border and a dark row above the
    // bottom one. At height 8 those two are rows 2 and 5, with plain fill on 3 and 4. Below height
    // 6 they would meet, and the dark row, drawn last, would win.
    Canvas c(w, h, fill);
    c.rect(0, 0, w, h, kOutline);
    c.rect(1, 1, w - 2, h - 2, border);
    c.fillRect(2, 2, w - 4, 1, shade(fill, 1.2f));
    c.fillRect(2, h - 3, w - 4, 1, shade(fill, 0.8f));
    return c;
}

Canvas lock() {
    Canvas c(12, 14);
    Rgba steel = rgb(0xb8c0c8);
    // Two ellipses of slightly different radius thicken the shackle. They come before the body,
    // which then hides their lower half from row 6 down.
    c.ellipse(6, 5, 3.5f, 4, steel);
    c.ellipse(6, 5, 2.8f, 3.3f, steel);
    c.fillRect(1, 6, 10, 7, rgb(0xe0b040));
    // The bounds are left, top, right and bottom. Starting at row 6 keeps the gold shading off the
    // steel shackle. The keyhole follows so that it stays flat.
    c.shadeInside(rgb(0xf8e090), rgb(0xa07010), 0, 6, 12, 14);
    c.fillRect(5, 8, 2, 3, kOutline);
    c.outline();
    return c;
}

// Matches the name exactly, case included, and draws on a 16x16 canvas; a name without a branch
// becomes a plain disc. The outline is added once at the end, after the parts of the icon are in
// place.
Canvas menuIcon(const std::string& name) {
    Canvas c(16, 16);
    Rgba col = rgb(0xe8d8b0);
    if (name == "Inventory") {
        c.fillRect(2, 4, 12, 10, rgb(0xa07040)), c.fillRect(5, 2, 6, 3, rgb(0xa07040));
        c.fillRect(2, 7, 12, 2, rgb(0xe0b040));
    } else if (name == "Equipment") {
        shield(c, 8, 7, 5.5f, rgb(0x5a8ad8));
    } else if (name == "Craft") {
        c.fillRect(3, 3, 7, 4, rgb(0x9098a8)), c.fillRect(6, 7, 2, 7, rgb(0x8a5a34));
    } else if (name == "Machine") {
        c.fillEllipse(8, 8, 6, 6, rgb(0x9098a8)), c.fillEllipse(8, 8, 2.5f, 2.5f, kClear);
        // Even i gives the upright bar and odd i the level one. Both pass through the middle and
        // refill the hole cut just before, which is why it is cut again afterwards.
        for (int i = 0; i < 4; ++i)
            c.fillRect(i % 2 ? 1 : 7, i % 2 ? 7 : 1, i % 2 ? 14 : 2, i % 2 ? 2 : 14, rgb(0x9098a8));
        c.fillEllipse(8, 8, 2.5f, 2.5f, kClear);
    } else if (name == "Card") {
        c.fillRect(3, 2, 10, 13, rgb(0xf0c040)), c.fillRect(5, 4, 6, 9, rgb(0x302848));
        star(c, 8, 8.5f, 3, rgb(0xf0c040));
    } else if (name == "Skill") {
        c.fillPolygon({{9, 1}, {3, 9}, {8, 9}, {6, 15}, {13, 6}, {8, 6}}, rgb(0x60c0ff));
    } else if (name == "Dungeon") {
        c.fillRect(2, 4, 12, 11, rgb(0x707480)), c.fillEllipse(8, 10, 3, 4, kOutline),
            c.fillRect(5, 10, 6, 5, kOutline);
    } else if (name == "Quest") {
        c.fillRect(3, 2, 10, 12, rgb(0xecdcae));
        for (int y = 5; y <= 11; y += 3) c.fillRect(5, y, 6, 1, rgb(0x806040));
    } else if (name == "Prestige") {
        c.fillPolygon({{8, 1}, {13, 8}, {10, 8}, {10, 14}, {6, 14}, {6, 8}, {3, 8}}, rgb(0xb070f0));
    } else if (name == "Ranking") {
        // A podium: the three blocks differ in height but all end at y = 14. Their colours are the
        // silver, gold and bronze of cardFrame.
        c.fillRect(2, 8, 4, 6, rgb(0xc8d0dc)), c.fillRect(6, 4, 4, 10, rgb(0xf0c040)),
            c.fillRect(10, 10, 4, 4, rgb(0xc08050));
    } else if (name == "ItemBook") {
        c.fillRect(2, 2, 12, 12, rgb(0x8a3040)), c.fillRect(4, 3, 9, 10, rgb(0xecdcae));
    } else if (name == "Playtime") {
        c.fillEllipse(8, 8, 6.5f, 6.5f, rgb(0xf0f0f0)), c.line(8, 8, 8, 4, kOutline), c.line(8, 8, 11, 9, kOutline);
    } else if (name == "Daily") {
        c.fillRect(2, 3, 12, 11, rgb(0xf0f0f0)), c.fillRect(2, 3, 12, 3, rgb(0xe04848));
        c.fillRect(6, 8, 4, 4, rgb(0xe04848));
    } else if (name == "Ad") {
        c.fillRect(1, 3, 14, 10, rgb(0x303848)), c.fillRect(2, 4, 12, 8, rgb(0x60a0e0));
        c.fillPolygon({{6, 5}, {11, 8}, {6, 11}}, rgb(0xf0f0f0));
        c.fillRect(5, 13, 6, 2, rgb(0x303848));
    } else if (name == "Speed") {
        // The third chevron is drawn apart because it is narrower: at the full width of 5 it would
        // run from 12 to 17, past the 16-pixel canvas.
        for (int x : {2, 7})
            c.fillPolygon({{float(x), 3}, {float(x) + 5, 8}, {float(x), 13}, {float(x) + 2, 8}}, rgb(0x60e0a0));
        c.fillPolygon({{12, 3}, {15, 8}, {12, 13}, {13, 8}}, rgb(0x60e0a0));
    } else if (name == "Settings") {
        c.fillEllipse(8, 8, 6, 6, rgb(0xa0a8b8));
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.7853982f;
            c.fillRect(int(8 + std::cos(a) * 6.5f) - 1, int(8 + std::sin(a) * 6.5f) - 1, 2, 2, rgb(0xa0a8b8));
        }
        c.fillEllipse(8, 8, 2.5f, 2.5f, kClear);
    } else {
        c.fillEllipse(8, 8, 6, 6, col);
    }
    c.outline();
    return c;
}

}  // namespace

// The id serves both as the picture's name and as the seed of the speckles, so renumbering a card
// changes its looks as well as its name.
void drawCards(const Catalog& catalog, Output& out) {
    for (const auto& row : catalog.cards) out.picture("Card/" + std::to_string(row.id), card(row), 4);
}

// Each picture is finished on its own canvas before it is handed over, and no block reads a canvas
// from another.
void drawUi(Output& out) {
    out.picture("UI/Panel", panel(12, 12, rgb(0x2a2440), rgb(0x5a5078)), 4);
    out.picture("UI/PanelLight", panel(12, 12, rgb(0xe8dcc0), rgb(0xa08860)), 4);
    out.picture("UI/Button", panel(12, 8, rgb(0x4a8ad8), rgb(0x8ac0ff)), 4);
    out.picture("UI/ButtonGreen", panel(12, 8, rgb(0x4aa85a), rgb(0x8ae09a)), 4);
    out.picture("UI/ButtonRed", panel(12, 8, rgb(0xc84848), rgb(0xf09090)), 4);
    out.picture("UI/ButtonDark", panel(12, 8, rgb(0x444444), rgb(0x707070)), 4);
    out.picture("UI/Tab", panel(12, 8, rgb(0x3a3456), rgb(0x6a6090)), 4);
    out.picture("UI/Slot", panel(16, 16, rgb(0x3a3452), rgb(0x6a6288)), 4);
    for (int t = 1; t <= 5; ++t)
        out.picture("UI/SlotTier_" + std::to_string(t), panel(16, 16, shade(tierColour(t), 0.35f), tierColour(t)), 4);

    // Equipment placeholders: the kind's shape, greyed, one per slot 0..9 (kind 100 + slot).
    for (int slot = 0; slot < 10; ++slot) {
        // The id is built so that dividing by 10000 yields the kind: slot 3 gives 1030000, hence
        // kind 103.
        ItemRow ghost{1000000 + slot * 10000, 1, {}};
        Canvas icon = itemIcon(ghost);
        Canvas grey(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Rgba p = icon.get(x, y);
                if (p.a == 0) continue;
                // Brightness weighted 3:6:1, halved and lifted by 40. Black becomes 40 and white
                // 167, so the 10 added to blue below cannot overflow a byte. The fixed alpha
                // replaces the icon's own; empty pixels were skipped and stay empty.
                uint8_t l = uint8_t((p.r * 3 + p.g * 6 + p.b) / 10 / 2 + 40);
                grey.set(x, y, Rgba{l, l, uint8_t(l + 10), 150});
            }
        out.picture("UI/EquipSlot_" + std::to_string(slot), grey, 4);
    }

    Canvas s(12, 12);
    // The centre sits half a pixel low because a star reaches a full radius up but only about 0.81
    // of it down. Here it covers y from 1 to about 11, even in 12 rows. The empty star uses the
    // same numbers so that the two coincide.
    star(s, 6, 6.5f, 5.5f, rgb(0xf8d040));
    s.shadeInside(rgb(0xfff0a0), rgb(0xc08010));
    s.outline();
    out.picture("UI/Star", s, 4);
    Canvas se(12, 12);
    star(se, 6, 6.5f, 5.5f, rgb(0x4a4460));
    se.outline();
    out.picture("UI/StarEmpty", se, 4);
    out.picture("UI/Lock", lock(), 4);

    Canvas coin(12, 12);
    coin.fillEllipse(6, 6, 5, 5, rgb(0xf0c030));
    coin.shadeInside(rgb(0xfff0a0), rgb(0xb07810));
    // The stroke is added after the shading so that it keeps its flat colour; the ticket's stripe
    // below follows the same order.
    coin.fillRect(5, 3, 2, 6, rgb(0xb07810));
    coin.outline();
    out.picture("UI/Cash", coin, 4);
    Canvas ticket(14, 10);
    ticket.fillRect(1, 1, 12, 8, rgb(0xe05a78));
    ticket.shadeInside(rgb(0xff9ab0), rgb(0xa03050));
    ticket.fillRect(5, 1, 1, 8, rgb(0xffd0dc));
    ticket.outline();
    out.picture("UI/Ticket", ticket, 4);
    Canvas badge(8, 8);
    badge.fillEllipse(4, 4, 3.2f, 3.2f, rgb(0xf03030));
    badge.set(3, 2, rgb(0xffa0a0));
    badge.outline();
    out.picture("UI/Badge", badge, 4);
    Canvas arrow(12, 14);
    arrow.fillPolygon({{6, 13}, {0.5f, 6}, {4, 6}, {4, 0.5f}, {8, 0.5f}, {8, 6}, {11.5f, 6}}, rgb(0xf8e040));
    arrow.shadeInside(rgb(0xfff8b0), rgb(0xc09010));
    arrow.outline();
    out.picture("UI/Arrow", arrow, 4);
    Canvas close(10, 10);
    close.fillEllipse(5, 5, 4.5f, 4.5f, rgb(0xc84848));
    close.line(3, 3, 6, 6, rgb(0xffffff)), close.line(6, 3, 3, 6, rgb(0xffffff));
    close.outline();
    out.picture("UI/Close", close, 4);

    Canvas barBack(16, 4, rgb(0x201a30));
    barBack.rect(0, 0, 16, 4, kOutline);
    out.picture("UI/BarBack", barBack, 4);
    Canvas barFill(16, 4, rgb(0xffffff));
    barFill.fillRect(0, 0, 16, 1, rgb(0xffffff));
    // This is the one row that is not white, so it keeps a darker lower edge on the bar after
    // tinting.
    barFill.fillRect(0, 3, 16, 1, rgb(0xb8b8c8));
    out.picture("UI/BarFill", barFill, 4);  // white: the bars tint it
    Canvas white(4, 4, rgb(0xffffff));
    out.picture("UI/White", white, 4);
    Canvas knob(8, 8);
    knob.fillEllipse(4, 4, 3.5f, 3.5f, rgb(0xe8e8f0));
    knob.shadeInside(rgb(0xffffff), rgb(0x9090a8));
    knob.outline();
    out.picture("UI/Knob", knob, 4);

    // The title emblem: a cairn of five stones standing on an unrolled vellum scroll.
    Canvas logo(40, 32);
    logo.fillRect(5, 9, 30, 18, rgb(0xeadcb4));
    // The bounds match the sheet just drawn, 5 + 30 = 35 and 9 + 18 = 27. Shading now, before the
    // rolled ends and stones exist, leaves their colours alone.
    logo.shadeInside(rgb(0xfff4d8), rgb(0xc8b488), 5, 9, 35, 27);
    for (int x : {2, 35}) {  // the rolled ends
        logo.fillRect(x, 7, 3, 22, rgb(0xcdb680));
        logo.fillRect(x + 1, 7, 1, 22, rgb(0xe8d4a0));
    }
    // Listed from the bottom stone to the top one, and painted in that order so that a higher
    // stone covers the edge of the one below. They shrink and lighten upwards.
    const struct {
        float cx, cy, rx, ry;
        uint32_t colour;
    } stones[] = {{20, 24, 9, 3.5f, 0x6a6478},
                  {19.5f, 18.5f, 7, 3, 0x7e7890},
                  {20.5f, 13.5f, 5.5f, 2.5f, 0x928ca4},
                  {19.5f, 9, 4, 2.2f, 0xa6a0b8},
                  {20, 5, 2.5f, 1.8f, 0xbab4cc}};
    for (const auto& st : stones) {
        logo.fillEllipse(st.cx, st.cy, st.rx, st.ry, rgb(st.colour));
        // Light and dark strokes scale with the stone. The widest gets a light one int(9 * 0.6) =
        // 5 pixels long; the smallest still gets int(1.5) = 1.
        logo.fillRect(int(st.cx - st.rx * 0.5f), int(st.cy - st.ry * 0.6f), int(st.rx * 0.6f), 1,
                      shade(rgb(st.colour), 1.35f));
        logo.fillRect(int(st.cx - st.rx * 0.3f), int(st.cy + st.ry * 0.5f), int(st.rx), 1, shade(rgb(st.colour), 0.7f));
    }
    logo.outline();
    out.picture("UI/Logo", logo, 4);

    // A name is both the end of the picture's name and the key that menuIcon compares, so a new
    // entry needs a branch there or it comes out as the plain disc.
    for (const char* name : {"Inventory", "Equipment", "Craft", "Machine", "Card", "Skill", "Dungeon", "Quest",
                             "Prestige", "Ranking", "ItemBook", "Playtime", "Daily", "Settings", "Ad", "Speed"})
        out.picture(std::string("UI/Icon_") + name, menuIcon(name), 4);

    // Skill icons, one per skill id 0..6: an element colour and a glyph.
    static const uint32_t kSkill[] = {0xff6a30, 0x80d8ff, 0xf0e050, 0x80c050, 0x9050e0, 0xf04890, 0xf0f0f0};
    for (int id = 0; id < 7; ++id) {
        Canvas ic = panel(16, 16, shade(rgb(kSkill[id]), 0.35f), rgb(kSkill[id]));
        Canvas g(16, 16);
        Rng rng(hashOf("UI/Skill_" + std::to_string(id)));
        // Three glyphs shared by seven skills: star for 0, 3 and 6, bolt for 1 and 4, disc for 2
        // and 5. Colour tells apart the skills that share one.
        if (id % 3 == 0) star(g, 8, 8, 5.5f, rgb(kSkill[id]));
        else if (id % 3 == 1) g.fillPolygon({{9, 2}, {4, 9}, {8, 9}, {6, 14}, {12, 6}, {8, 6}}, rgb(kSkill[id]));
        else g.fillEllipse(8, 8, 4.5f, 4.5f, rgb(kSkill[id]));
        for (int i = 0; i < 3; ++i) g.set(rng.range(3, 13), rng.range(3, 13), rgb(0xffffff));
        g.shadeInside(shade(rgb(kSkill[id]), 1.4f), shade(rgb(kSkill[id]), 0.6f));
        g.outline();
        ic.paste(g, 0, 0);
        out.picture("UI/Skill_" + std::to_string(id), ic, 4);
    }
}

}  // namespace artgen
