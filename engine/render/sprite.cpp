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
    resolved_ = 0;
}

void Sprite::setTexture(TextureId id) {
    texture_ = id;
    picture_.clear();
    resolved_ = 0;
}

TextureId Sprite::resolveTexture() {
    if (texture_ != 0) return texture_;
    if (picture_.empty()) return 0;
    // Asked once per picture, cache and renderer: a path lookup for every sprite of every frame
    // added up. A renderer change shows in the generation.
    Assets& assets = app().service<Assets>();
    const int generation = app().service<RenderService>().generation();
    if (resolved_ == 0 || resolvedFrom_ != &assets || resolvedGeneration_ != generation) {
        resolved_ = assets.texture(picture_);
        resolvedSize_ = app().service<RenderService>().renderer().textureSize(resolved_);
        resolvedFrom_ = &assets;
        resolvedGeneration_ = generation;
    }
    return resolved_;
}

Vec2 Sprite::localBounds() {
    if (solid_ || size_.x != 0.0f || size_.y != 0.0f) return size_;
    const TextureId id = resolveTexture();
    if (id == 0) return {};
    // A texture of the caller's may change size under the same id: asked every time.
    const Vec2 px = texture_ != 0 ? app().service<RenderService>().renderer().textureSize(id) : resolvedSize_;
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
