/*
 * Assembles interface elements by adding child objects and attaching their components. The small
 * builders give an object its rectangle, image or label, and the larger ones, such as panel,
 * button and slider, combine them. Each returns the object or component it made, so callers can go
 * on adding to it.
 */
#include "game/ui/ui_builders.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace uib {

eng::GameObject& node(eng::GameObject& parent, std::string name, eng::RectF r) {
    auto& o = parent.addChild(std::move(name));
    o.add<eng::RectTransform>().place({0, 0}, {r.x, r.y}, {r.w, r.h});
    return o;
}

eng::GameObject& centred(eng::GameObject& parent, std::string name, eng::Vec2 centre, eng::Vec2 size) {
    auto& o = parent.addChild(std::move(name));
    auto& rt = o.add<eng::RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    rt.setSize(size);
    // The pivot is in the middle, so the anchored position is the centre itself and needs no
    // half-size offset.
    rt.setAnchoredPosition(centre);
    return o;
}

eng::GameObject& fill(eng::GameObject& parent, std::string name) {
    auto& o = parent.addChild(std::move(name));
    o.add<eng::RectTransform>().stretch();
    return o;
}

eng::Image& image(eng::GameObject& o, eng::Color c, bool receivesTaps) {
    auto& img = o.add<eng::Image>();
    img.setColor(c);
    img.setReceivesTaps(receivesTaps);
    return img;
}

eng::GameObject& panel(eng::GameObject& parent, std::string name, eng::RectF r, eng::Color fillColor, eng::Color edge,
                       float edgePx) {
    auto& o = node(parent, std::move(name), r);
    image(o, edge, true);  // a panel swallows taps, so nothing behind it is pressed through it
    // Covers all but the border of the edge-coloured node: 200 x 100 with an edge of 3 leaves 194
    // x 94 at (3, 3). Callers get the outer node, so their children's positions count from outside
    // the edge.
    auto& inner = node(o, "Inner", {edgePx, edgePx, r.w - 2 * edgePx, r.h - 2 * edgePx});
    image(inner, fillColor);
    return o;
}

eng::GameObject& titleStrip(eng::GameObject& panel, float panelWidth, float height) {
    // The 3 is panel's default edge, taken off left and right: a panel 400 wide gets a strip 394
    // wide.
    auto& o = node(panel, "Title", {3, 3, panelWidth - 6, height});
    image(o, colors::kTitleStrip);
    return o;
}

eng::Label& label(eng::GameObject& o, std::string_view text, float size, eng::Color c, eng::HAlign h, eng::VAlign v) {
    auto& l = o.add<eng::Label>();
    l.setText(text);
    // A size of 14 becomes 20, so the starting size is never below the limit the fit shrinks to.
    l.setFontSize(std::max(size, kMinTextSize));
    l.setFit(true, kMinTextSize);
    l.setColor(c);
    l.setAlignment(h, v);
    return l;
}

eng::Label& labelNode(eng::GameObject& parent, std::string name, eng::RectF r, std::string_view text, float size,
                      eng::Color c, eng::HAlign h) {
    auto& o = node(parent, std::move(name), r);
    return label(o, text, size, c, h);
}

eng::Button& button(eng::GameObject& parent, std::string name, eng::RectF r, std::string_view caption, eng::Color c,
                    float textSize) {
    auto& o = node(parent, std::move(name), r);
    image(o, c, true);
    // A faint highlight over the upper 45 percent; its image takes no taps, unlike the one on the
    // button's own object.
    auto& shine = node(o, "Shine", {0, 0, r.w, r.h * 0.45f});
    image(shine, {1.0f, 1.0f, 1.0f, 0.10f});
    auto& caption_ = labelNode(o, "Text", {0, 0, r.w, r.h}, caption, textSize);
    caption_.setOutline({0, 0, 0, 0.6f}, 2.0f);
    return o.add<eng::Button>();
}

eng::Slider& slider(eng::GameObject& parent, std::string name, eng::RectF r) {
    auto& track = node(parent, std::move(name), r);
    image(track, {0.08f, 0.09f, 0.12f, 1.0f}, true);
    auto& area = node(track, "Fill Area", {0, 0, r.w, r.h});
    auto& f = area.addChild("Fill");
    auto& fillRect = f.add<eng::RectTransform>();
    fillRect.stretch();
    image(f, colors::kEdge);
    auto& knob = track.addChild("Handle");
    auto& knobRect = knob.add<eng::RectTransform>();
    knobRect.setPivot({0.5f, 0.5f});
    // A square 16 larger than the track's height: a track 24 high gets a 40 x 40 knob.
    knobRect.setSize({r.h + 16.0f, r.h + 16.0f});
    image(knob, eng::Color::white()).setSpritePath("UI/Knob");
    // Added once both rectangles exist, since it is handed pointers to them.
    auto& s = track.add<eng::Slider>();
    s.setFillRect(&fillRect);
    s.setHandleRect(&knobRect);
    return s;
}

}  // namespace uib
