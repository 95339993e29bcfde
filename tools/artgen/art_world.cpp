// The stage: monsters, the three scrolling layers of each theme, the character's frames and the battle
// effects. Layers tile horizontally: every shape along x is periodic in the layer's width.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/artgen.h"

namespace artgen {
namespace {

// A full turn in radians; adding whole multiples of it to an angle changes nothing, which the
// wrapping layers depend on.
constexpr float kTau = 6.2831853f;

// ------------------------------------------------------------------------------------------ monsters
enum class Body { Slime, Bat, Mushroom, Beast, Golem, Ghost };

// Draws a single eye, so callers use it once per eye. The pupil is the lower left of four pixels,
// which turns the gaze left; the angry brow reaches one pixel past the eye on either side.
void eyes(Canvas& c, int x, int y, bool angry) {
    c.fillRect(x, y, 2, 2, rgb(0xffffff));
    c.set(x, y + 1, kOutline);
    if (angry) c.line(x - 1, y - 1, x + 2, y, kOutline);
}

// Everything follows from the index, which must not be negative: its remainder by 6 picks the
// body, its quotient the loop. Body and markings are made on one canvas, then horns, eyes and
// outline are added on another.
Canvas monster(int index) {
    Canvas c(24, 24);
    static const uint32_t kHues[] = {0x60d090, 0x9070e0, 0xe06a50, 0xc0a060, 0x8090a8, 0xd0e0f0,
                                     0xf0a0c0, 0x50a0e0, 0xa0d040, 0xe0c040, 0x70c0c0, 0xc05080};
    const Body body = Body(index % 6);
    // Steps of 5 through 12 hues keep neighbours apart: indices 0 to 5 take hues 0, 5, 10, 3, 8
    // and 1. The added quotient moves the same body on by 7 per loop, so slimes at 0, 6 and 12 get
    // hues 0, 7 and 2.
    Rgba col = rgb(kHues[(index * 5 + index / 6) % 12]);
    // Later monsters are darker and wear horns: the first loop through the stages looks gentler.
    const int loop = index / 6;
    // Darkening starts at index 12, while horns appear from index 6. It must come before the ramp
    // is made, so that the light and dark tones follow the darker colour.
    if (loop >= 2) col = shade(col, 0.85f);
    Ramp r = rampOf(col);
    Canvas part(24, 24);
    switch (body) {
        case Body::Slime:
            part.fillEllipse(12, 16, 9, 6.5f, col);
            part.fillEllipse(12, 12, 6, 5, col);
            break;
        case Body::Bat:
            part.fillEllipse(12, 11, 5, 5, col);
            // The wings mirror each other about x = 12: a corner at x on the left has its partner
            // at 24 - x. Move them in pairs.
            part.fillPolygon({{8, 10}, {1, 5}, {3, 12}, {1, 16}, {8, 13}}, col);
            part.fillPolygon({{16, 10}, {23, 5}, {21, 12}, {23, 16}, {16, 13}}, col);
            part.fillRect(10, 15, 1, 3, col), part.fillRect(13, 15, 1, 3, col);
            break;
        case Body::Mushroom:
            part.fillRect(8, 13, 8, 9, rgb(0xf0e0c0));
            part.fillEllipse(12, 10, 10, 6, col);
            part.fillRect(2, 10, 20, 3, kClear);
            part.fillEllipse(12, 9, 10, 5, col);
            break;
        case Body::Beast:
            part.fillEllipse(13, 13, 8, 5, col);
            part.fillEllipse(6, 10, 5, 4.5f, col);
            part.fillRect(7, 16, 3, 6, col), part.fillRect(16, 16, 3, 6, col);
            part.fillPolygon({{20, 11}, {23, 8}, {22, 13}}, col);
            break;
        case Body::Golem:
            part.fillRect(6, 6, 12, 11, col);
            part.fillRect(8, 2, 8, 5, col);
            part.fillRect(3, 8, 3, 8, col), part.fillRect(18, 8, 3, 8, col);
            part.fillRect(7, 17, 4, 6, col), part.fillRect(13, 17, 4, 6, col);
            break;
        case Body::Ghost:
            part.fillEllipse(12, 10, 7, 7, col);
            part.fillRect(5, 10, 14, 8, col);
            for (int x = 5; x < 19; x += 4)
                part.fillPolygon({{float(x), 18}, {float(x) + 4, 18}, {float(x) + 2, 22}}, col);
            break;
    }
    // Shading comes before the belly mark, the cap spots, the horns and the eyes, so those keep
    // their flat colours.
    part.shadeInside(r.light, r.dark);
    // Belly or chest mark in the light tone, varying with the loop.
    if (body == Body::Slime || body == Body::Ghost) part.fillEllipse(13, 16, 3, 2, shade(col, 1.2f));
    // Three spots at x = 5, 9.5 and 14, their height switching between 7 and 9; each loop adds one
    // more, 4.5 pixels further right.
    if (body == Body::Mushroom)
        for (int i = 0; i < 3 + loop; ++i)
            part.fillEllipse(5.0f + float(i) * 4.5f, 7.0f + float(i % 2) * 2, 1.5f, 1.2f, rgb(0xfff8e0));
    c.paste(part, 0, 0);
    // The horns are mirrored about hx + 4, which for the usual hx of 8 is column 12, the middle of
    // the canvas. The beast's are moved left, towards its head.
    if (loop >= 1) {  // horns
        Rgba horn = rgb(0xe8e0c8);
        int hx = body == Body::Beast ? 4 : 8;
        int hy = body == Body::Mushroom ? 2 : (body == Body::Beast ? 5 : (body == Body::Golem ? 1 : 4));
        c.fillPolygon({{float(hx), float(hy)}, {float(hx) + 2, float(hy)}, {float(hx) - 1, float(hy) - 3}}, horn);
        c.fillPolygon({{float(hx) + 6, float(hy)}, {float(hx) + 8, float(hy)}, {float(hx) + 9, float(hy) - 3}}, horn);
    }
    // They walk to the left: the eyes look left.
    const bool angry = loop >= 2;
    switch (body) {
        case Body::Slime: eyes(c, 7, 12, angry), eyes(c, 11, 12, angry); break;
        // The bat passes true instead of the flag, so it frowns even in the first loop.
        case Body::Bat: eyes(c, 9, 10, true), eyes(c, 12, 10, true); break;
        case Body::Mushroom: eyes(c, 9, 16, angry), eyes(c, 12, 16, angry); break;
        // The beast is seen from the side with its head at the left, hence a single eye, and a
        // white strip at the mouth.
        case Body::Beast: eyes(c, 3, 9, angry), c.fillRect(1, 12, 3, 1, rgb(0xffffff)); break;
        case Body::Golem: eyes(c, 9, 3, angry), eyes(c, 13, 3, angry); break;
        case Body::Ghost: eyes(c, 8, 9, angry), eyes(c, 12, 9, angry); break;
    }
    // Outlining last takes in the horns together with the body, so they read as one figure.
    c.outline();
    return c;
}

// ------------------------------------------------------------------------------------------ maps
enum class Feature { Trees, Pines, Cacti, Mountains, DeadTrees, Volcano, Sea, Crystals, Ruins, Castle, Pillars };
// themeOf fills this by position, so the order of the members matters: swapping two of the six
// colours here would still compile and recolour every theme.
struct Theme {
    uint32_t skyTop, skyBottom, far, near, groundTop, groundBody;
    Feature feature;
    bool stars;
};
// Numbers without a case share the last entry. drawMaps uses 99 to reach it; another unlisted
// number would give the same colours but other random details, since the layers seed from the
// number itself.
Theme themeOf(int t) {
    switch (t) {
        case 0: return {0x78c8f0, 0xc8ecff, 0x8cc870, 0x5ca850, 0x5cc35a, 0x8a5a34, Feature::Trees, false};
        case 1: return {0x9ad0c0, 0xdaf0d8, 0x4a8a58, 0x2e6a40, 0x3a8a40, 0x5a4028, Feature::Pines, false};
        case 2: return {0xf0b070, 0xf8e0a8, 0xe8b870, 0xd09850, 0xe8c070, 0xc09050, Feature::Cacti, false};
        case 3: return {0xa8c8e8, 0xe8f0f8, 0xc8d8e8, 0x98b0c8, 0xf0f8ff, 0x8898b0, Feature::Mountains, false};
        case 4: return {0x708870, 0xa8b890, 0x5a7050, 0x3a503a, 0x506838, 0x3a3028, Feature::DeadTrees, false};
        case 5: return {0x502030, 0xc05030, 0x5a3038, 0x3a2028, 0x5a3a38, 0x2a1818, Feature::Volcano, false};
        case 6: return {0x60a8f0, 0xb0e0ff, 0x3a80d0, 0x2a60b0, 0xf0d890, 0xc0a060, Feature::Sea, false};
        case 7: return {0x201838, 0x403060, 0x5a4890, 0x3a3070, 0x4a4068, 0x282038, Feature::Crystals, true};
        case 8: return {0xe07050, 0x503060, 0x6a5070, 0x4a3a58, 0x6a5a50, 0x3a3030, Feature::Ruins, false};
        case 9: return {0x101838, 0x303870, 0x283060, 0x1a2048, 0x3a3a50, 0x22222e, Feature::Castle, true};
        default: return {0x100818, 0x281838, 0x2a2038, 0x1e1828, 0x3a3048, 0x1a1420, Feature::Pillars, false};
    }
}

// A periodic height profile: whole numbers of waves across the width, so the layer wraps seamlessly.
float profile(float x, int width, Rng& rng, int waves) {
    float h = 0;
    // Works on a copy so that the caller's generator does not advance. The function is called once
    // per column, and each column must see the same phases; with fresh ones the outline would
    // break into noise.
    Rng local = rng;
    for (int k = 1; k <= waves; ++k) {
        float phase = local.unit() * kTau, amp = 1.0f / float(k);
        // Wave k makes 2k full cycles across the width, so x = width lands on the same height as x
        // = 0. Amplitudes 1, 1/2, 1/3 bound the sum: at most 1.5 for two waves, about 1.83 for
        // three and 2.08 for four.
        h += amp * std::sin(kTau * float(k * 2) * x / float(width) + phase);
    }
    return h;
}

Canvas sky(int t) {
    const int W = 160, H = 90;
    Theme th = themeOf(t);
    Canvas c(W, H);
    for (int y = 0; y < H; ++y) {
        // Banded gradient: pixel-art skies step rather than blend.
        float f = std::floor(float(y) / float(H) * 8.0f) / 7.0f;
        // The blend takes eight values from 0 to 1 in sevenths. Row 0 gives 0, and row 89 gives
        // floor(7.91) / 7 = 1, so both end colours appear unmixed; a band is 11 or 12 rows high.
        c.fillRect(0, y, W, 1, mix(rgb(th.skyTop), rgb(th.skyBottom), f));
    }
    Rng rng(hashOf("Map/Sky_" + std::to_string(t)));
    // A starry theme gets stars in the upper two thirds and no clouds. Their varied alpha makes
    // some fainter than others.
    if (th.stars) {
        for (int i = 0; i < 60; ++i)
            c.set(rng.range(0, W), rng.range(0, H * 2 / 3), rgb(0xfff8e0, uint8_t(rng.range(120, 255))));
    } else {
        Rgba cloud = t == 5 ? rgb(0x6a3a40) : (t == 8 ? rgb(0xf0a080) : (t == 99 ? rgb(0x3a2850) : rgb(0xffffff)));
        for (int i = 0; i < 6; ++i) {
            float cx = float(rng.range(0, W)), cy = float(rng.range(8, H / 2)), w = float(rng.range(10, 22));
            // The random values are drawn before this loop, so the three copies are identical. A
            // cloud at x = 155 with w = 20 runs on to 175, and its copy at -5 fills columns 0 to
            // 15. The parts that fall outside are left to the canvas to drop.
            for (int dx : {-W, 0, W}) {  // drawn three times so that clouds cross the seam
                c.fillEllipse(cx + float(dx), cy, w, 3.5f, cloud);
                c.fillEllipse(cx + float(dx) + w * 0.3f, cy - 2.5f, w * 0.5f, 3.5f, cloud);
                c.fillRect(int(cx) + dx - int(w), int(cy) + 2, int(w) * 2, 1, shade(cloud, 0.92f));
            }
        }
    }
    // Painted after the stars so that it covers those behind it. Its 8-pixel radius around x = 120
    // stays clear of the seam, so it needs no copies.
    if (t == 5 || t == 9) {  // a sun or moon
        c.fillEllipse(120, 20, 8, 8, t == 5 ? rgb(0xffb040) : rgb(0xf0f0d0));
    }
    return c;
}

Canvas background(int t) {
    const int W = 160, H = 64;
    Theme th = themeOf(t);
    Canvas c(W, H);
    Rng rng(hashOf("Map/Background_" + std::to_string(t)));
    // One draw seeds each ridge. profile copies these generators without advancing them, so both
    // ridges hold their shape over the loop, while rng goes on to place the features.
    Rng farR(rng.next()), nearR(rng.next());
    // Works column by column. A smaller y is higher up: the far ridge is filled to the bottom
    // first, and the near one then covers it from its own top down.
    for (int x = 0; x < W; ++x) {
        int farTop = int(22 + 8 * profile(float(x), W, farR, 3));
        int nearTop = int(40 + 6 * profile(float(x), W, nearR, 4));
        // The absolute value folds the waves: where the profile crosses zero the top reaches y =
        // 14, its highest, and falls away on both sides. That turns round hills into pointed
        // peaks.
        if (th.feature == Feature::Mountains || th.feature == Feature::Volcano)
            farTop = int(14 + 14 * std::fabs(profile(float(x), W, farR, 2)));
        // The sea replaces both ridges: eight ripples of 20 pixels around y = 44, whole waves so
        // that they wrap, and a level near strip from y = 56.
        if (th.feature == Feature::Sea) {
            farTop = 44 + int(std::sin(kTau * 8 * float(x) / float(W)) * 1.5f);
            nearTop = 56;
        }
        for (int y = std::max(0, farTop); y < H; ++y) c.set(x, y, rgb(th.far));
        // The light crest is set before the near layer is filled, so a near hill in front hides it
        // too.
        if (farTop >= 0 && farTop < H) c.set(x, farTop, shade(rgb(th.far), 1.15f));
        for (int y = std::max(0, nearTop); y < H; ++y) c.set(x, y, rgb(th.near));
    }
    const int count = 8;  // features at whole fractions of the width, wrapped
    for (int i = 0; i < count; ++i) {
        // Places are 20 pixels apart and shifted by at most 10, so features vary without changing
        // order. Position, base and height are drawn before the copies are made, which keeps the
        // copies equal and the random sequence the same for each kind of feature.
        int x = i * W / count + rng.range(0, W / count / 2);
        int base = 44 + rng.range(0, 6);
        int hgt = rng.range(10, 18);
        // A tree at x = 0 has a crown from -4 to 6; the copy at 160 supplies the missing left part
        // in columns 156 to 159.
        for (int dx : {-W, 0, W}) {
            int fx = x + dx;
            Rgba f = shade(rgb(th.near), 0.8f);
            switch (th.feature) {
                case Feature::Trees:
                    c.fillRect(fx, base - hgt / 2, 2, hgt / 2, rgb(0x6a4428));
                    c.fillEllipse(float(fx) + 1, float(base - hgt / 2), 5, 5, rgb(0x3e8a3a));
                    c.fillEllipse(float(fx), float(base - hgt / 2 - 2), 3, 3, rgb(0x5cae4a));
                    break;
                case Feature::Pines:
                // Pines and mountains share the triangle and differ in its colour; the mountains
                // also get a white cap just under the tip.
                case Feature::Mountains:
                    c.fillPolygon({{float(fx) - 4, float(base)},
                                   {float(fx) + 5, float(base)},
                                   {float(fx) + 0.5f, float(base - hgt)}},
                                  th.feature == Feature::Pines ? rgb(0x1e5030) : rgb(0x6a8aa0));
                    if (th.feature == Feature::Mountains) c.fillRect(fx - 1, base - hgt + 1, 3, 2, rgb(0xffffff));
                    break;
                case Feature::Cacti:
                    c.fillRect(fx, base - hgt, 3, hgt, rgb(0x4a9048));
                    c.fillRect(fx - 3, base - hgt / 2 - 3, 3, 2, rgb(0x4a9048));
                    c.fillRect(fx - 3, base - hgt / 2 - 6, 2, 4, rgb(0x4a9048));
                    break;
                case Feature::DeadTrees:
                    c.line(fx, base, fx, base - hgt, rgb(0x3a3028));
                    c.line(fx, base - hgt / 2, fx + 4, base - hgt / 2 - 4, rgb(0x3a3028));
                    c.line(fx, base - hgt / 3 * 2, fx - 3, base - hgt, rgb(0x3a3028));
                    break;
                case Feature::Volcano:
                    // Embers appear for i = 0 and 4, two spots across the width.
                    if (i % 4 == 0) c.fillRect(fx, base - 2, 2, 2, rgb(0xff6a30));
                    break;
                // The glints lie on the waterline at y = 44, where the ripples are centred, so
                // base and height are not used.
                case Feature::Sea: c.fillRect(fx, 44, 6, 1, rgb(0xe0f0ff)); break;
                case Feature::Crystals:
                    c.fillPolygon({{float(fx) - 2, float(base)},
                                   {float(fx) + 3, float(base)},
                                   {float(fx) + 1, float(base - hgt)}},
                                  rgb(0x9a70f0));
                    c.line(fx, base - 1, fx + 1, base - hgt + 2, rgb(0xd0b8ff));
                    break;
                case Feature::Ruins:
                    c.fillRect(fx, base - hgt, 4, hgt, f);
                    c.fillRect(fx - 1, base - hgt, 6, 2, shade(f, 1.2f));
                    break;
                case Feature::Castle:
                    c.fillRect(fx, base - hgt - 4, 6, hgt + 4, rgb(0x141a38));
                    // Three battlements, one pixel wide with one-pixel gaps, stand on the tower's
                    // top row at base - hgt - 4.
                    for (int k = 0; k < 3; ++k) c.fillRect(fx + k * 2, base - hgt - 6, 1, 2, rgb(0x141a38));
                    c.set(fx + 2, base - hgt, rgb(0xf8d060));
                    break;
                case Feature::Pillars:
                    // The pillars ignore base and height: they run from row 10 to the bottom of
                    // the layer, and each carries a small flame at the same height.
                    c.fillRect(fx, 10, 5, H - 10, rgb(0x2a2040));
                    c.fillRect(fx - 1, 10, 7, 2, rgb(0x3a3050));
                    c.fillRect(fx + 2, 24, 1, 2, rgb(0xff9a30));
                    c.set(fx + 2, 23, rgb(0xffe080));
                    break;
            }
        }
    }
    return c;
}

Canvas tile(int t) {
    const int W = 160, H = 16;
    Theme th = themeOf(t);
    Canvas c(W, H, rgb(th.groundBody));
    Rng rng(hashOf("Map/Tile_" + std::to_string(t)));
    for (int x = 0; x < W; ++x) {
        // Two waves keep the surface between rows 1 and 5. At least one row above it is cleared,
        // and the deepest grass row, top + 3, is at most 8. The pebbles rely on this by starting
        // at row 9.
        int top = 3 + int(std::lround(profile(float(x), W, rng, 2)));
        for (int y = 0; y < top; ++y) c.set(x, y, kClear);
        c.set(x, top, shade(rgb(th.groundTop), 1.2f));
        for (int y = top + 1; y < top + 3; ++y) c.set(x, y, rgb(th.groundTop));
        c.set(x, top + 3, shade(rgb(th.groundTop), 0.75f));
    }
    // Pebbles repeat every 20 pixels so the strip wraps.
    for (int x = 0; x < W; x += 20) {
        // A pebble is two pixels wide and begins at most 14 into its 20-pixel cell, so it stays
        // inside the cell and does not cross the strip's edge. The lowest row used is 15, the last
        // one.
        int px = x + int(rng.range(0, 14)), py = rng.range(9, 14);
        c.fillRect(px, py, 2, 1, shade(rgb(th.groundBody), 1.25f));
        c.set(px, py + 1, shade(rgb(th.groundBody), 0.7f));
    }
    // Glowing cracks at x = 7, 47, 87 and 127; 40 divides the width, so their spacing carries on
    // across the seam.
    if (t == 5)
        for (int x = 7; x < W; x += 40) c.fillRect(x, 11, 6, 2, rgb(0xff6a30));
    return c;
}

// ------------------------------------------------------------------------------------------ player
// The character faces right. pose: 0 idle, 1 attack, 2 death; frame 0..3.
Canvas player(int pose, int frame) {
    // The figure is drawn on b, which idle and attack return directly. This canvas is filled for
    // the death pose alone, from a turned copy of b.
    Canvas c(20, 24);
    // Idle frames 1 and 2 sit one pixel lower, a slow breath of 0, 1, 1, 0. The other poses stay
    // level.
    int bob = pose == 0 ? (frame == 1 || frame == 2 ? 1 : 0) : 0;
    const Rgba skin = rgb(0xf0c8a0), hair = rgb(0x6a3a20), tunic = rgb(0x3a70c8), pants = rgb(0x4a3a30),
               cape = rgb(0xc84848);
    Canvas b(20, 24);
    b.fillPolygon({{6, float(9 + bob)}, {9, float(9 + bob)}, {7, 20}, {3, 19}}, cape);
    b.fillRect(7, 9 + bob, 6, 7, tunic);
    // The legs shorten by as much as the body sinks, 16 + bob + 6 - bob = 22, so the feet stay
    // planted while the rest moves.
    b.fillRect(7, 16 + bob, 2, 6 - bob, pants), b.fillRect(11, 16 + bob, 2, 6 - bob, pants);
    b.fillRect(6, 21, 3, 2, rgb(0x3a2a20)), b.fillRect(11, 21, 3, 2, rgb(0x3a2a20));
    b.fillEllipse(10, float(6 + bob), 4, 4, skin);
    b.fillPolygon(
        {{6, float(5 + bob)}, {10, float(1 + bob)}, {14, float(4 + bob)}, {12, float(4 + bob)}, {7, float(7 + bob)}},
        hair);
    b.set(12, 6 + bob, kOutline);
    // The arm goes out and back over the four frames. The table is indexed directly, so frame must
    // be 0 to 3 here. A reach of 5 puts the handle in columns 18 and 19, the last of the canvas,
    // so a longer reach needs a wider one.
    int reach = pose == 1 ? std::array<int, 4>{1, 4, 5, 2}[size_t(frame)] : 0;
    b.fillRect(12, 11 + bob, 2 + reach, 2, skin);
    b.fillRect(13 + reach, 9 + bob, 2, 5, rgb(0x8a5a34));  // the sling's handle
    b.shadeInside(shade(skin, 1.1f), shade(tunic, 0.7f), 7, 9, 13, 16);
    b.outline();
    if (pose != 2) return b;
    // Death: the character tips back and fades, frame by frame.
    float angle = float(frame) * 0.4f;
    // Alpha goes 255, 200, 145, 90 over the four frames; more than five frames would take it below
    // zero and wrap it.
    uint8_t alpha = uint8_t(255 - frame * 55);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 20; ++x) {
            // The turn is about (10, 22), the feet, so they keep their place. It runs backwards:
            // for each pixel of the result it looks up where that pixel came from, which leaves no
            // holes as moving the source pixels forward could.
            float dx = float(x) - 10, dy = float(y) - 22;
            int sx = int(std::lround(10 + dx * std::cos(angle) + dy * std::sin(angle)));
            int sy = int(std::lround(22 - dx * std::sin(angle) + dy * std::cos(angle)));
            // The lookup can fall outside the figure's canvas: at an angle of 1.2, pixel (0, 0)
            // asks for column -14. The code leaves such positions to get.
            Rgba p = b.get(sx, sy);
            // The smaller alpha wins, so the fade can thin a pixel but not make it more solid than
            // it was.
            if (p.a) c.set(x, y, Rgba{p.r, p.g, p.b, std::min(p.a, alpha)});
        }
    return c;
}

// ------------------------------------------------------------------------------------------ effects
Canvas burst(int size, int frame, int frames, Rgba col, int rays, uint64_t seed) {
    // Size is the side of a square, so cx serves as the centre both ways. Progress t runs from 1 /
    // frames to 1, which means that the first frame already shows something; frames must be above
    // zero.
    Canvas c(size, size);
    float t = float(frame + 1) / float(frames);
    float cx = float(size) / 2, r = float(size) / 2 * (0.3f + 0.7f * t);
    uint8_t a = uint8_t(255 * (1.0f - 0.6f * t));
    // Callers pass the same seed for each frame of an effect. The rays therefore keep their
    // directions while they grow, instead of jumping about.
    Rng rng(seed);
    for (int i = 0; i < rays; ++i) {
        // Even spacing plus a jitter scaled by 0.3 radians. That is less than the 0.35 between the
        // rays of an 18-ray burst, the densest one used here, so rays do not change places.
        float ang = float(i) / float(rays) * kTau + rng.unit() * 0.3f;
        int x1 = int(cx + std::cos(ang) * r), y1 = int(cx + std::sin(ang) * r);
        int x0 = int(cx + std::cos(ang) * r * 0.4f), y0 = int(cx + std::sin(ang) * r * 0.4f);
        c.line(x0, y0, x1, y1, Rgba{col.r, col.g, col.b, a});
    }
    // The bright core stays within 0.35 of the radius, just inside the rays' inner ends at 0.4.
    // The last frame leaves it out, so the flash ends as open, faded rays.
    if (frame < frames - 1) c.fillEllipse(cx, cx, r * 0.35f, r * 0.35f, Rgba{255, 255, 240, a});
    return c;
}

Canvas ring(int size, int frame, int frames, Rgba col) {
    Canvas c(size, size);
    float t = float(frame + 1) / float(frames);
    // Reaches at most 0.95 of half the size: 15.2 pixels in a 32-pixel picture, so the stroke
    // stays on the canvas. Alpha falls to about 76 at the end.
    float cx = float(size) / 2, r = float(size) / 2 * (0.25f + 0.7f * t);
    c.ellipse(cx, cx, r, r * 0.9f, Rgba{col.r, col.g, col.b, uint8_t(255 * (1.0f - 0.7f * t))});
    return c;
}

}  // namespace

// A monster depends on its index alone, so raising the count adds new ones without changing those
// already there.
void drawMonsters(Output& out) {
    for (int i = 0; i < kMonsterCount; ++i) out.picture("Monster/Monster_" + std::to_string(i), monster(i), 4);
}

void drawMaps(Output& out) {
    // 99 has no case in themeOf and so gets its last theme; sky also tests for it when choosing
    // the cloud colour.
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99}) {
        out.picture("Map/Sky_" + std::to_string(t), sky(t), 4);
        out.picture("Map/Background_" + std::to_string(t), background(t), 4);
        out.picture("Map/Tile_" + std::to_string(t), tile(t), 4);
    }
}

void drawPlayer(Output& out) {
    // The order must match the pose numbers that player expects: 0, 1, 2. The four frames fit its
    // table of arm reaches.
    static const char* kPoses[] = {"Idle", "Attack", "Death"};
    for (int pose = 0; pose < 3; ++pose)
        for (int f = 0; f < 4; ++f)
            out.picture(std::string("Player/Player_") + kPoses[pose] + "_" + std::to_string(f), player(pose, f), 4);
}

void drawEffects(Output& out) {
    Canvas bullet(8, 8);
    bullet.fillEllipse(4, 4, 3.5f, 2.5f, rgb(0xf8e070));
    bullet.fillEllipse(4.5f, 4, 1.8f, 1.2f, rgb(0xffffff));
    bullet.outline(rgb(0x8a5010));
    out.picture("Effect/Bullet", bullet, 4);
    Canvas particle(4, 4, rgb(0xffffff));
    out.picture("Effect/Particle", particle, 4);
    for (int f = 0; f < 4; ++f) {
        out.picture("Effect/Shot_" + std::to_string(f), burst(12, f, 4, rgb(0xfff0a0), 6, 11), 4);
        out.picture("Effect/Hit_" + std::to_string(f), burst(16, f, 4, rgb(0xff8040), 8, 23), 4);
    }
    for (int f = 0; f < 6; ++f) {
        Canvas lv = ring(32, f, 6, rgb(0xf8e040));
        // Here the frame is part of the seed, so the sparks appear in new places each time, unlike
        // the rays of a burst. They also climb 4 pixels per frame, from around y = 25 down to
        // about 5.
        Rng rng(hashOf("Effect/LevelUp") + uint64_t(f));
        for (int i = 0; i < 6; ++i) {
            int x = rng.range(6, 26), y = 28 - f * 4 - rng.range(0, 6);
            lv.fillRect(x - 1, y, 3, 1, rgb(0xfff8b0)), lv.fillRect(x, y - 1, 1, 3, rgb(0xfff8b0));
        }
        out.picture("Effect/LevelUp_" + std::to_string(f), lv, 4);
        Canvas flash = burst(32, f, 6, rgb(0xfff0ff), 12, 31);
        // Ring and burst get the same size and frame and so grow in step, with the ring 0.8 pixels
        // inside the tips of the rays.
        flash.paste(ring(32, f, 6, rgb(0xd0a0ff)), 0, 0);
        out.picture("Effect/RandomResult_" + std::to_string(f), flash, 4);
    }
    // The same seven colours, in the same order, as the skill icons in drawUi. They are separate
    // copies, so change both to keep a skill's effect and icon alike.
    static const uint32_t kSkill[] = {0xff6a30, 0x80d8ff, 0xf0e050, 0x80c050, 0x9050e0, 0xf04890, 0xf0f0f0};
    for (int id = 0; id < 7; ++id)
        for (int f = 0; f < 4; ++f) {
            // Rays go from 6 for skill 0 to 18 for skill 6. The seed holds the id but not the
            // frame, so each skill has a pattern of its own that stays steady through its four
            // frames.
            Canvas fx = burst(32, f, 4, rgb(kSkill[id]), 6 + id * 2, hashOf("Effect/Skill_" + std::to_string(id)));
            fx.paste(ring(32, f, 4, shade(rgb(kSkill[id]), 1.3f)), 0, 0);
            out.picture("Effect/Skill_" + std::to_string(id) + "_" + std::to_string(f), fx, 4);
        }
}

}  // namespace artgen
