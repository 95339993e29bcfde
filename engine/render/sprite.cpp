#include "engine/render/sprite.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"

namespace eng {

void Sprite::setPicture(std::string path) {
    picture_ = std::move(path);
    texture_ = 0;
}

void Sprite::setTexture(TextureId id) {
    texture_ = id;
    picture_.clear();
}

TextureId Sprite::resolveTexture() {
    if (texture_ != 0) return texture_;
    if (picture_.empty()) return 0;
    // Looked up every time rather than kept: the cache is a map lookup, and a kept id would go stale
    // when the renderer changes.
    return app().service<Assets>().texture(picture_);
}

Vec2 Sprite::localBounds() {
    if (solid_ || size_.x != 0.0f || size_.y != 0.0f) return size_;
    const TextureId id = resolveTexture();
    if (id == 0) return {};
    const Vec2 px = app().service<RenderService>().renderer().textureSize(id);
    return {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit};
}

Vec2 Sprite::worldBounds() {
    const Vec2 b = localBounds() * gameObject().lossyScale();
    return {std::fabs(b.x), std::fabs(b.y)};
}

void Sprite::draw(Renderer& renderer, const Camera& camera) {
    if (!visible_ || !(color_.a > 0.0f)) return;
    const TextureId id = solid_ ? 0 : resolveTexture();
    if (!solid_ && id == 0) return;
    Vec2 size = localBounds() * gameObject().lossyScale();
    if (flipX_) size.x = -size.x;
    if (size.x == 0.0f || size.y == 0.0f) return;
    const RectF dst = camera.worldBoxToScreen(gameObject().position(), size);
    if (solid_) renderer.fillRect(dst, color_);
    else renderer.drawTexture(id, RectF{}, dst, color_);
}

}  // namespace eng
