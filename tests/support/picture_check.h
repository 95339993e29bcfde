#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace test_support {

// Checks that a drawn frame shows what the widget tree says it shows, so that a picture test fails
// when a window is blank, missing or drawn in the wrong place. Frames are the off-screen renderer's
// 720 x 1280 logical pixels.

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb ToRgb(eng::Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

inline Rgb PixelAt(const eng::Pixels& frame, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgb c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

inline std::string Describe(eng::RectF r) {
    std::ostringstream s;
    s << "[x " << r.x << ", y " << r.y << ", w " << r.w << ", h " << r.h << "]";
    return s.str();
}

// The smallest box holding every pixel of `colour` (within `tolerance` per channel) inside `area`;
// empty (w = h = 0) when there is none.
inline eng::RectF BoxOfColour(const eng::Pixels& frame, Rgb colour, eng::RectF area, int tolerance = 2) {
    const int x0 = std::max(0, int(std::floor(area.x))), y0 = std::max(0, int(std::floor(area.y)));
    const int x1 = std::min(frame.width, int(std::ceil(area.x + area.w)));
    const int y1 = std::min(frame.height, int(std::ceil(area.y + area.h)));
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(PixelAt(frame, x, y), colour, tolerance)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
}

// The smallest box inside `area` holding every pixel that is not `background`; empty when all are.
inline eng::RectF BoxOfDrawing(const eng::Pixels& frame, Rgb background, eng::RectF area, int tolerance = 2) {
    const int x0 = std::max(0, int(std::floor(area.x))), y0 = std::max(0, int(std::floor(area.y)));
    const int x1 = std::min(frame.width, int(std::ceil(area.x + area.w)));
    const int y1 = std::min(frame.height, int(std::ceil(area.y + area.h)));
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(PixelAt(frame, x, y), background, tolerance)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
}

// A node drawn from a picture stands out of a plain `background` exactly where its rectangle says:
// the box of everything that is not the background, in the rectangle grown by `margin`, is the
// rectangle to `slack` pixels (a picture may leave a transparent pixel or two at its rim).
inline ::testing::AssertionResult ShowsOver(const eng::Pixels& frame, const eng::GameObject& node, Rgb background,
                                            float margin = 8.0f, float slack = 2.0f) {
    const auto* rect = node.get<eng::RectTransform>();
    if (!rect) return ::testing::AssertionFailure() << node.name() << " has no rectangle";
    if (frame.width <= 0) return ::testing::AssertionFailure() << "no frame was drawn";
    const eng::RectF want = rect->screenRect();
    const eng::RectF area{want.x - margin, want.y - margin, want.w + 2 * margin, want.h + 2 * margin};
    const eng::RectF got = BoxOfDrawing(frame, background, area);
    auto off = [slack](float a, float b) { return std::fabs(a - b) > slack; };
    if (off(got.x, want.x) || off(got.y, want.y) || off(got.w, want.w) || off(got.h, want.h))
        return ::testing::AssertionFailure()
               << node.name() << " should stand out of " << Describe(background) << " over " << Describe(want)
               << " but what is drawn covers " << Describe(got);
    return ::testing::AssertionSuccess();
}

// A framed window (uib::panel: an edge-coloured node around its fill) is on screen where its
// rectangle says: the box of its edge colour, looked for in that rectangle grown by `margin`, is the
// rectangle itself to a pixel, and its fill colour spans at least half of the inside both ways.
inline ::testing::AssertionResult ShowsPanel(const eng::Pixels& frame, const eng::GameObject& panel,
                                             float margin = 4.0f) {
    const auto* rect = panel.get<eng::RectTransform>();
    const auto* edge = panel.get<eng::Image>();
    const eng::GameObject* inner = panel.findChild("Inner");
    const auto* fill = inner ? inner->get<eng::Image>() : nullptr;
    if (!rect || !edge || !fill) return ::testing::AssertionFailure() << panel.name() << " is not a framed panel";
    if (frame.width <= 0 || frame.rgba.size() != std::size_t(frame.width) * std::size_t(frame.height) * 4)
        return ::testing::AssertionFailure() << "no frame was drawn";

    const eng::RectF want = rect->screenRect();
    const eng::RectF area{want.x - margin, want.y - margin, want.w + 2 * margin, want.h + 2 * margin};
    const eng::RectF got = BoxOfColour(frame, ToRgb(edge->color()), area);
    auto off = [](float a, float b) { return std::fabs(a - b) > 1.0f; };
    if (off(got.x, want.x) || off(got.y, want.y) || off(got.w, want.w) || off(got.h, want.h))
        return ::testing::AssertionFailure()
               << panel.name() << " should fill " << Describe(want) << " but its edge colour "
               << Describe(ToRgb(edge->color())) << " covers " << Describe(got);
    // The fill shows between whatever the window holds (titles, rows, buttons). It is drawn a little
    // translucent over what lies behind, hence the wider tolerance.
    const eng::RectF in = inner->get<eng::RectTransform>()->screenRect();
    const eng::RectF fillBox = BoxOfColour(frame, ToRgb(fill->color()), in, 8);
    if (fillBox.w < in.w / 2 || fillBox.h < in.h / 2)
        return ::testing::AssertionFailure()
               << panel.name() << " should show its fill " << Describe(ToRgb(fill->color())) << " across "
               << Describe(in) << " but it covers " << Describe(fillBox);
    return ::testing::AssertionSuccess();
}

// Most of `area` (at least `share` of its pixels) shows `colour`: a region with a known colour,
// tolerant of a little text or an outline over it.
inline ::testing::AssertionResult ShowsColour(const eng::Pixels& frame, eng::RectF area, Rgb colour, float share = 0.9f,
                                              int tolerance = 3) {
    if (frame.width <= 0) return ::testing::AssertionFailure() << "no frame was drawn";
    int hits = 0, all = 0;
    for (int y = int(area.y); y < int(area.y + area.h); ++y)
        for (int x = int(area.x); x < int(area.x + area.w); ++x) {
            ++all;
            hits += Near(PixelAt(frame, x, y), colour, tolerance);
        }
    if (all > 0 && float(hits) >= share * float(all)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(area) << " shows " << Describe(colour) << " in " << hits << " of "
                                         << all << " pixels";
}

// A node's own colour (its Image without a picture) covers at least `share` of where it is drawn.
inline ::testing::AssertionResult ShowsImage(const eng::Pixels& frame, const eng::GameObject& node, float share = 0.9f,
                                             int tolerance = 3) {
    const auto* rect = node.get<eng::RectTransform>();
    const auto* image = node.get<eng::Image>();
    if (!rect || !image) return ::testing::AssertionFailure() << node.name() << " has no rectangle or image";
    auto shown = ShowsColour(frame, rect->screenRect(), ToRgb(image->color()), share, tolerance);
    if (!shown) shown << " (" << node.name() << ")";
    return shown;
}

}  // namespace test_support
