#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kOutline{22, 18, 32, 255};  // every sprite shares this dark outline

Rgba rgb(uint32_t hex, uint8_t alpha = 255);
Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float f);  // f < 1 darkens, f > 1 lightens towards white

// A colour and its lighter and darker steps: the palette every sprite draws from, so that all
// pictures look like one game.
struct Ramp {
    Rgba dark, base, light;
};
Ramp rampOf(Rgba base);

// Deterministic noise: the art depends only on the resource path, never on a global random source.
uint64_t hashOf(std::string_view text);
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next();
    int range(int lo, int hiExclusive);
    float unit();  // [0, 1)
};

// A small pixel grid. Sprites are drawn at their native size and scaled up with nearest-neighbour.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill = kClear);
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);  // outside the grid: ignored
    void blend(int x, int y, Rgba c);

    void fillRect(int x, int y, int w, int h, Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void fillPolygon(const std::vector<std::pair<float, float>>& pts, Rgba c);
    // Lighter on the upper left, darker on the lower right, inside whatever is already opaque.
    void shadeInside(Rgba light, Rgba dark, int fromX = 0, int fromY = 0, int toX = 1 << 20, int toY = 1 << 20);
    // A one-pixel dark outline around every opaque region.
    void outline(Rgba c = kOutline);
    void mirrorX();  // copy the left half onto the right half
    void paste(const Canvas& src, int x, int y);
    Canvas scaled(int factor) const;
    const std::vector<Rgba>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

}  // namespace artgen
