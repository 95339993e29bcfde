/*
 * Draws a texture or a plain rectangle. The setters only record what to show; drawUi turns a path
 * into a texture, cuts the node's rectangle by the fill amount, maps it to the screen and draws.
 * Ids and paths share texture_, so setting one drops the other.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Image::setSprite(TextureId id, RectF src) {
    texture_ = id;
    src_ = src;
    // With a path left here, drawUi could replace the given texture by the path's.
    path_.clear();
}

void Image::setSpritePath(std::string_view path) {
    if (path == path_) return;
    path_ = std::string(path);
    texture_ = 0;
    src_ = {};
    // Marks the new path as unresolved, so the next visible draw looks it up.
    pathGeneration_ = -1;
}

void Image::clearSprite() {
    texture_ = 0;
    src_ = {};
    path_.clear();
}

void Image::setFillAmount(float amount) { fill_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

void Image::drawUi(Renderer& renderer, const UiFrame& frame) {
    Color tint = color_;
    tint.a *= frame.alpha;
    if (tint.a <= 0.0f || fill_ <= 0.0f) return;
    if (!path_.empty()) {
        // Resolved once per renderer: the asset cache re-makes its textures when the renderer changes.
        const int generation = app().service<RenderService>().generation();
        if (pathGeneration_ != generation) {
            texture_ = app().service<UiSystem>().resolveSprite(path_, renderer);
            pathGeneration_ = generation;
        }
    }
    RectF local = frame.local;
    local.w *= fill_;
    const RectF dst = frame.map(local);
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    // Also the case of a path that resolved to 0; it is not looked up again until the path or the
    // generation changes.
    if (texture_ == 0) {
        renderer.fillRect(dst, tint);
        return;
    }
    RectF src = src_;
    // An empty source stands for the whole texture and has no width to cut, so the real size is
    // fetched: a fill of 0.25 on 200 pixels takes the left 50.
    if (fill_ < 1.0f) {
        if (src.w <= 0.0f || src.h <= 0.0f) {
            const Vec2 size = renderer.textureSize(texture_);
            src = {0.0f, 0.0f, size.x, size.y};
        }
        src.w *= fill_;
    }
    renderer.drawTexture(texture_, src, dst, tint);
}

}  // namespace eng
