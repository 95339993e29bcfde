#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/text_rasterizer.h"

namespace eng {

// Text in the world (floating damage numbers), centred on its object's position and drawn with the
// world layer by sorting order. The font size is in tenths of a world unit (size 3 is 0.3 units per
// em), character spacing in hundredths of an em. Rich text as on labels.
//
// The picture is rasterised at the camera's scale when the text, size, spacing or the colours' RGB
// change; the text colour's alpha is applied when drawing and fades the whole picture, outline
// included, so a fading number never rasterises again. The outline shows while its alpha is above 0.
class WorldText final : public WorldDrawable {
public:
    void onDestroy() override;
    void draw(Renderer& renderer, const Camera& camera) override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float tenthsOfUnit);
    float characterSpacing() const { return spacing_; }
    void setCharacterSpacing(float hundredthsOfEm);
    Color color() const { return color_; }
    void setColor(Color c);
    Color outlineColor() const { return outline_; }
    void setOutlineColor(Color c);

    long long rasterizations() const { return rasterizations_; }

private:
    void release();

    std::string text_;
    float fontSize_ = 3.0f;
    float spacing_ = 0.0f;
    Color color_ = Color::white();
    Color outline_ = Color::clear();

    bool dirty_ = true;
    float rasterPixelsPerUnit_ = 0.0f;
    TextureId texture_ = 0;
    Vec2 textureSize_{};
    Renderer* owner_ = nullptr;
    int generation_ = -1;
    long long rasterizations_ = 0;
};

}  // namespace eng
