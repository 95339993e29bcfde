#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"

namespace eng {

// A picture, or a solid rectangle, centred on its object in world space.
//
// The picture is a resource path loaded through the app's Assets cache when first drawn (so it
// follows renderer changes), or a texture id the caller owns. The drawn size is `size` in world units
// times the object's lossy scale; a size of zero takes the picture's own size at kPixelsPerUnit
// picture pixels per unit. A negative scale or flipX mirrors. `color` multiplies the picture, alpha
// included; in solid mode it is the rectangle's colour. Nothing is drawn while not visible, while the
// alpha is 0, or when there is neither picture nor solid mode.
class Sprite : public WorldDrawable {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite() = default;
    explicit Sprite(std::string picture) : picture_(std::move(picture)) {}

    void setPicture(std::string path);
    const std::string& picture() const { return picture_; }
    // A texture of the current renderer, owned by the caller; replaces the picture path.
    void setTexture(TextureId id);
    TextureId texture() const { return texture_; }
    // Solid mode: a `size` rectangle of `color`, for the plain shapes of placeholder art.
    void setSolid(bool on) { solid_ = on; }
    bool solid() const { return solid_; }

    void setSize(Vec2 worldSize) { size_ = worldSize; }
    Vec2 size() const { return size_; }
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void setAlpha(float a) { color_.a = a; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipX() const { return flipX_; }
    void setVisible(bool on) { visible_ = on; }
    bool visible() const { return visible_; }

    // The drawn size in world units at scale 1 (picture size when `size` is zero). Loads the picture.
    Vec2 localBounds();
    // localBounds times the object's lossy scale, as absolute values.
    Vec2 worldBounds();

    void draw(Renderer& renderer, const Camera& camera) override;

private:
    TextureId resolveTexture();

    std::string picture_;
    TextureId texture_ = 0;
    // The picture's texture and size as the asset cache last answered them, good while the cache and
    // the renderer generation they came from stay (the cache keeps a path's texture for a generation).
    TextureId resolved_ = 0;
    Vec2 resolvedSize_{};
    const void* resolvedFrom_ = nullptr;
    int resolvedGeneration_ = -1;
    bool solid_ = false;
    Vec2 size_{};
    Color color_ = Color::white();
    bool flipX_ = false;
    bool visible_ = true;
};

}  // namespace eng
