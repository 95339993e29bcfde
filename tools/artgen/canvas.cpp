/*
 * Draws small sprites in memory as a grid of RGBA pixels, with the colour arithmetic and
 * repeatable noise that go with it. Shapes write through set, which ignores points off the grid,
 * so they may hang over an edge. Alpha 0 means empty, and shadeInside, outline and paste decide by
 * it. Shading and outlining therefore come after the shapes they act on.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgba rgb(uint32_t hex, uint8_t alpha) { return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha}; }

// Alpha is mixed like the colours. t must lie in 0 to 1, because the result is cast to a byte
// without clamping; 100 to 200 at 0.25 gives 125.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Both targets carry the alpha of c, so shading never changes opacity. A channel of 100 at f =
// 1.35 moves 35% of the way to 255 and becomes 154.
Rgba shade(Rgba c, float f) {
    if (f >= 1.0f) return mix(c, Rgba{255, 255, 255, c.a}, std::min(1.0f, f - 1.0f));
    // Darker steps lean towards a cool purple rather than grey, which keeps shadows lively.
    return mix(c, Rgba{30, 20, 50, c.a}, 1.0f - f);
}

Ramp rampOf(Rgba base) { return {shade(base, 0.6f), base, shade(base, 1.35f)}; }

uint64_t hashOf(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep characters above 127 from being sign-extended, which would change the
    // hash between platforms.
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Rng::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hiExclusive) {
    // An empty range returns lo without using up a draw.
    if (hiExclusive <= lo) return lo;
    return lo + int(next() % uint64_t(hiExclusive - lo));
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Rng::unit() { return float(next() >> 40) / float(1ull << 24); }

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

Rgba Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    return px_[size_t(y) * w_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
    if (c.a == 255) return set(x, y, c);
    Rgba d = get(x, y);
    // An empty pixel takes the colour with its own alpha; mixing with the black of kClear would
    // darken it.
    if (d.a == 0) return set(x, y, c);
    float a = c.a / 255.0f;
    Rgba out = mix(d, Rgba{c.r, c.g, c.b, d.a}, a);
    out.a = uint8_t(std::min(255, int(d.a) + int(c.a)));
    set(x, y, out);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::rect(int x, int y, int w, int h, Rgba c) {
    for (int i = x; i < x + w; ++i) set(i, y, c), set(i, y + h - 1, c);
    for (int j = y; j < y + h; ++j) set(x, j, c), set(x + w - 1, j, c);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Tests pixel centres, hence the half: cx = 2 with rx = 2 fills columns 0 to 3 on the
            // middle rows.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) set(x, y, c);
        }
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            // The ring is about one pixel thick along the shorter radius: for 8, the inner limit
            // is 0.875 of the outer one.
            float inner = (1.0f - 1.0f / std::min(rx, ry));
            if (d <= 1.0f && d >= inner * inner) set(x, y, c);
        }
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests below need the error from before either step, so it is saved first.
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    for (int y = 0; y < h_; ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[(i + 1) % pts.size()];
            // The half-open test counts a corner shared by two edges once and passes over
            // horizontal edges, so crossings come in pairs and the division is never by zero.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5f)); x <= int(std::floor(xs[i + 1] - 0.5f)); ++x) set(x, y, c);
    }
}

void Canvas::shadeInside(Rgba light, Rgba dark, int fromX, int fromY, int toX, int toY) {
    Canvas copy = *this;
    for (int y = std::max(0, fromY); y < std::min(h_, toY); ++y)
        for (int x = std::max(0, fromX); x < std::min(w_, toX); ++x) {
            if (copy.get(x, y).a == 0) continue;
            if (copy.get(x - 1, y).a == 0 || copy.get(x, y - 1).a == 0) set(x, y, light);
            else if (copy.get(x + 1, y).a == 0 || copy.get(x, y + 1).a == 0) set(x, y, dark);
        }
}

void Canvas::outline(Rgba c) {
    // Neighbours are read from a copy; otherwise each new outline pixel would count as opaque and
    // the outline would spread right and down.
    Canvas copy = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (copy.get(x, y).a != 0) continue;
            if (copy.get(x - 1, y).a > 128 || copy.get(x + 1, y).a > 128 || copy.get(x, y - 1).a > 128 ||
                copy.get(x, y + 1).a > 128)
                set(x, y, c);
        }
}

void Canvas::mirrorX() {
    // With an odd width the middle column stays as it is: at width 5, columns 0 and 1 go to 4 and
    // 3.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x) set(w_ - 1 - x, y, get(x, y));
}

void Canvas::paste(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) {
            Rgba c = src.get(i, j);
            if (c.a) blend(x + i, y + j, c);
        }
}

Canvas Canvas::scaled(int factor) const {
    Canvas out(w_ * factor, h_ * factor);
    // Integer division repeats each source pixel factor times both ways, so factor must be at
    // least 1.
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.px_[size_t(y) * out.w_ + x] = px_[size_t(y / factor) * w_ + x / factor];
    return out;
}

}  // namespace artgen
