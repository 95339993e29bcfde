#include "engine/ui/world_text.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/rich_text.h"

namespace eng {
namespace {

Color opaque(Color c) { return {c.r, c.g, c.b, 1.0f}; }
bool sameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

void WorldText::onDestroy() { release(); }

void WorldText::release() {
    if (texture_ != 0 && owner_)
        if (auto* rs = app().findService<RenderService>();
            rs && owner_ == &rs->renderer() && generation_ == rs->generation())
            owner_->destroyTexture(texture_);
    texture_ = 0;
    owner_ = nullptr;
}

void WorldText::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void WorldText::setFontSize(float tenthsOfUnit) {
    if (!(tenthsOfUnit > 0.0f) || tenthsOfUnit == fontSize_) return;
    fontSize_ = tenthsOfUnit;
    dirty_ = true;
}

void WorldText::setCharacterSpacing(float hundredthsOfEm) {
    if (std::isnan(hundredthsOfEm) || hundredthsOfEm == spacing_) return;
    spacing_ = hundredthsOfEm;
    dirty_ = true;
}

void WorldText::setColor(Color c) {
    if (!sameRgb(c, color_)) dirty_ = true;
    color_ = c;
}

void WorldText::setOutlineColor(Color c) {
    if (!sameRgb(c, outline_) || (c.a > 0.0f) != (outline_.a > 0.0f)) dirty_ = true;
    outline_ = c;
}

void WorldText::draw(Renderer& renderer, const Camera& camera) {
    if (text_.empty() || !(color_.a > 0.0f)) return;
    const int generation = app().service<RenderService>().generation();
    if (dirty_ || owner_ != &renderer || generation_ != generation || rasterPixelsPerUnit_ != camera.pixelsPerUnit) {
        release();
        TextStyle style;
        style.fontSize = fontSize_ * 0.1f * camera.pixelsPerUnit;
        style.characterSpacing = spacing_;
        style.align = HAlign::Center;
        if (outline_.a > 0.0f) {
            style.outlineColor = opaque(outline_);
            style.outlineWidth = std::max(1.0f, std::round(style.fontSize * 0.06f));
        }
        const Pixels pixels = app().service<TextRasterizer>().rasterize(parseRichText(text_, opaque(color_)), style,
                                                                        renderer.keepsPixels());
        ++rasterizations_;
        textureSize_ = {float(pixels.width), float(pixels.height)};
        texture_ = pixels.width > 0 ? renderer.createTexture(pixels) : 0;
        owner_ = &renderer;
        generation_ = generation;
        rasterPixelsPerUnit_ = camera.pixelsPerUnit;
        dirty_ = false;
    }
    if (texture_ == 0) return;
    const Vec2 centre = camera.worldToScreen(gameObject().position());
    const Vec2 scale = gameObject().lossyScale();
    const float w = textureSize_.x * scale.x, h = textureSize_.y * scale.y;
    renderer.drawTexture(texture_, {}, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, {1.0f, 1.0f, 1.0f, color_.a});
}

}  // namespace eng
