#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace eng {

// A picture or a plain coloured rectangle filling its node. The colour tints the picture (alpha
// included); with no picture the rectangle is drawn in the colour. The fill amount cuts the picture
// from the right: amount a draws exactly the left a of both the rectangle and the picture.
// Receives taps by default.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    // A texture of the render service's renderer; `src` in texture pixels, empty for all of it.
    void setSprite(TextureId id, RectF src = {});
    // A resource path ("Item/2000000"), turned into a texture through the assets service when drawn.
    void setSpritePath(std::string_view path);
    void clearSprite();
    TextureId sprite() const { return texture_; }
    const std::string& spritePath() const { return path_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setColorBytes(int r, int g, int b, int a = 255) { color_ = Color::fromBytes(r, g, b, a); }

    float fillAmount() const { return fill_; }
    void setFillAmount(float amount);  // clamped to 0..1; NaN counts as 0

    void drawUi(Renderer& renderer, const UiFrame& frame) override;

private:
    TextureId texture_ = 0;
    RectF src_{};
    std::string path_;
    int pathGeneration_ = -1;  // render generation the path was resolved for
    Color color_ = Color::white();
    float fill_ = 1.0f;
};

}  // namespace eng
