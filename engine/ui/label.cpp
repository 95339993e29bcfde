/*
 * Turns text into a texture once and redraws that texture until something about its look changes.
 * Setters mark the label dirty; drawUi then rasterizes anew, choosing the font size through
 * styleFor when fitting is on. The measuring methods use the same runs and style without touching
 * the texture. The texture belongs to one renderer and one render generation, remembered in owner_
 * and generation_, and goes back through release.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_frame.h"

namespace eng {

void Label::onDestroy() { release(); }

// Needs owner_ and generation_ as they were when the texture was made, so it must run before
// drawUi overwrites them. The service is looked up with findService because it may be absent by
// now. Calling this twice does no harm, since texture_ is 0 after the first call.
void Label::release() {
    if (texture_ != 0 && owner_)
        if (auto* rs = app().findService<RenderService>()) rs->releaseTexture(owner_, generation_, texture_);
    texture_ = 0;
    owner_ = nullptr;
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    markDirty();
}

void Label::setRichText(bool on) {
    if (on == rich_) return;
    rich_ = on;
    markDirty();
}

void Label::setFontSize(float px) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(px > 0.0f) || px == style_.fontSize) return;
    style_.fontSize = px;
    markDirty();
}

void Label::setColor(Color c) {
    if (c == color_) return;
    // The colour is rasterized into the picture, not applied as a tint, so a new one needs a new
    // texture.
    color_ = c;
    markDirty();
}

void Label::setAlignment(HAlign h, VAlign v) {
    vAlign_ = v;  // placement only: the picture stays
    if (h == style_.align) return;
    style_.align = h;
    markDirty();
}

void Label::setCharacterSpacing(float hundredthsOfEm) {
    if (std::isnan(hundredthsOfEm) || hundredthsOfEm == style_.characterSpacing) return;
    style_.characterSpacing = hundredthsOfEm;
    markDirty();
}

void Label::setOutline(Color color, float widthPx) {
    if (color == style_.outlineColor && widthPx == style_.outlineWidth) return;
    style_.outlineColor = color;
    style_.outlineWidth = widthPx > 0.0f ? widthPx : 0.0f;
    markDirty();
}

void Label::setFit(bool on, float minSize) {
    // NaN equals nothing, itself included, so without this line each call with NaN would mark the
    // label dirty.
    if (std::isnan(minSize)) minSize = 0.0f;
    if (on == fit_ && minSize == minSize_) return;
    fit_ = on;
    minSize_ = std::max(0.0f, minSize);
    markDirty();
}

Vec2 Label::preferredSize() {
    const auto runs = rich_ ? parseRichText(text_, color_) : plainTextRuns(text_, color_);
    // Measures with the label's own style; fitting plays no part here.
    return app().service<TextRasterizer>().measure(runs, style_);
}

// Wrapping first keeps the size where a second line has room; shrinking then takes what is left.
// A word is never cut while a smaller size still holds it whole: "CLAIME/D" reads as two words.
// Only at the minimum size does a word wider than the box break between characters.
// A box of no size (a node not laid out) gets the label's own style.
TextStyle Label::styleFor(Vec2 box) {
    TextStyle style = style_;
    if (!fit_ || !(box.x > 0.0f) || !(box.y > 0.0f) || text_.empty()) return style;
    const auto runs = rich_ ? parseRichText(text_, color_) : plainTextRuns(text_, color_);
    // The same text one word a line, unwrapped: its width is that of the widest word.
    auto words = runs;
    for (TextRun& run : words) std::replace(run.text.begin(), run.text.end(), ' ', '\n');
    TextRasterizer& text = app().service<TextRasterizer>();
    style.wrapWidth = box.x;
    // The smallest size to try is at least 1 but never above the label's own size, so fitting can
    // only shrink.
    const float floor = std::min(style_.fontSize, std::max(1.0f, minSize_));
    // Steps down by whole pixels and lands on the floor itself: from 20.5 with a floor of 18 it
    // tries 20.5, 19.5, 18.5, then 18.
    for (float size = style_.fontSize;; size = std::max(floor, size - 1.0f)) {
        style.fontSize = size;
        // The floor is returned unmeasured, which ends the loop; the text may still overflow
        // there, and fitsIn tells whether it does.
        if (size <= floor) return style;
        TextStyle whole = style;
        whole.wrapWidth = 0.0f;
        if (text.measure(words, whole).x > box.x) continue;
        const Vec2 block = text.measure(runs, style);
        // The height may exceed the box by kLeadingEm of the font size. fitsIn makes the same
        // allowance, and the two must agree.
        if (block.x <= box.x && block.y - kLeadingEm * size <= box.y) return style;
    }
}

Vec2 Label::blockSizeIn(Vec2 box) {
    const auto runs = rich_ ? parseRichText(text_, color_) : plainTextRuns(text_, color_);
    return app().service<TextRasterizer>().measure(runs, styleFor(box));
}

float Label::fittedFontSize(Vec2 box) { return styleFor(box).fontSize; }

bool Label::fitsIn(Vec2 box) {
    const auto runs = rich_ ? parseRichText(text_, color_) : plainTextRuns(text_, color_);
    const TextStyle style = styleFor(box);
    const Vec2 block = app().service<TextRasterizer>().measure(runs, style);
    return block.x <= box.x && block.y - kLeadingEm * style.fontSize <= box.y;
}

void Label::drawUi(Renderer& renderer, const UiFrame& frame) {
    // Changes made while the label is invisible pile up and cost one rasterization when it shows
    // again.
    if (text_.empty() || frame.alpha <= 0.0f) return;
    const int generation = app().service<RenderService>().generation();
    const Vec2 box{frame.local.w, frame.local.h};
    // The fitted font size depends on the box, so a resized node needs a new picture. Without
    // fitting, a new box only moves the old one.
    if (fit_ && !(box == fittedBox_)) markDirty();
    if (dirty_ || owner_ != &renderer || generation_ != generation) {
        release();
        const auto runs = rich_ ? parseRichText(text_, color_) : plainTextRuns(text_, color_);
        fittedBox_ = box;
        const Pixels pixels = app().service<TextRasterizer>().rasterize(runs, styleFor(box), renderer.keepsPixels());
        ++rasterizations_;
        textureSize_ = {float(pixels.width), float(pixels.height)};
        // With no pixels texture_ stays 0, but dirty_ is still cleared below, so an empty result
        // is not rasterized again every frame.
        texture_ = pixels.width > 0 ? renderer.createTexture(pixels) : 0;
        owner_ = &renderer;
        generation_ = generation;
        dirty_ = false;
    }
    if (texture_ == 0) return;
    const RectF r = frame.local;
    // A picture 80 wide in a node at x 10, 200 wide, starts at 10, 70 or 130 for left, centre and
    // right. One wider than the node sticks out on the side away from its alignment, or on both
    // when centred.
    const float x = style_.align == HAlign::Left     ? r.x
                    : style_.align == HAlign::Center ? r.x + (r.w - textureSize_.x) * 0.5f
                                                     : r.x + r.w - textureSize_.x;
    const float y = vAlign_ == VAlign::Top      ? r.y
                    : vAlign_ == VAlign::Middle ? r.y + (r.h - textureSize_.y) * 0.5f
                                                : r.y + r.h - textureSize_.y;
    RectF dst = frame.map({x, y, textureSize_.x, textureSize_.y});
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    // Unscaled text lands on whole pixels, where it is sharp.
    if (frame.toScreen.sx == 1.0f && frame.toScreen.sy == 1.0f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    // White leaves the rasterized colours as they are; alpha comes from the frame, so fading needs
    // no new texture.
    renderer.drawTexture(texture_, {}, dst, {1.0f, 1.0f, 1.0f, frame.alpha});
}

}  // namespace eng
