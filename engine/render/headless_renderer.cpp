/*
 * Does a renderer's bookkeeping without pixels: textures are indexes into two parallel vectors,
 * and draws only move counters that beginFrame resets.
 */
#include "engine/render/headless_renderer.h"

#include <cassert>

#include "engine/core/log.h"

namespace eng {

TextureId HeadlessRenderer::createTexture(const Pixels& pixels) {
    const TextureId id = nextId_++;
    // Slot 0 is filled at construction, so the first texture gets id 1 and index 1; both vectors
    // must grow with every id.
    sizes_.push_back(Vec2{float(pixels.width), float(pixels.height)});
    alive_.push_back(1);
    ++live_;
    return id;
}

void HeadlessRenderer::destroyTexture(TextureId id) {
    // A second destroy of one id stops here, so live_ drops once per texture.
    if (!alive(id)) return;
    alive_[id] = 0;
    --live_;
}

Vec2 HeadlessRenderer::textureSize(TextureId id) const { return alive(id) ? sizes_[id] : Vec2{}; }

void HeadlessRenderer::beginFrame(Color) {
    drawCalls_ = 0;
    clipDepth_ = 0;
}

void HeadlessRenderer::drawTexture(TextureId id, RectF, RectF, Color) {
    if (alive(id)) ++drawCalls_;
}

void HeadlessRenderer::fillRect(RectF, Color) { ++drawCalls_; }

void HeadlessRenderer::pushClip(RectF) { ++clipDepth_; }

void HeadlessRenderer::popClip() {
    assert(clipDepth_ > 0 && "popClip without pushClip: pair every pushClip in the same draw call");
    // Under NDEBUG the assert vanishes and this check alone keeps the depth from going negative.
    if (clipDepth_ > 0) --clipDepth_;
}

void HeadlessRenderer::endFrame() { ++frames_; }

bool HeadlessRenderer::screenshot(const std::filesystem::path& file) {
    log::warn("render", "no screenshot '{}': the headless renderer keeps no pixels", file.string());
    return false;
}

}  // namespace eng
