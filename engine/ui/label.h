#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_rasterizer.h"

namespace eng {

// A text on the interface. Rich text by default (<color=...> tags, see parseRichText); plain mode
// shows markup literally and is meant for text that other players wrote.
//
// Views set their strings every frame, so every setter compares first and only a real change marks
// the text for rasterising; the picture is made when the label is next drawn and kept until the text,
// the size, the colour or another style value changes. Setting the same values again costs a compare.
// The text block is aligned inside the node's rectangle and may overflow it, unless the label fits
// its text to the rectangle (setFit). Does not receive taps by default.
class Label final : public Graphic {
public:
    Label() : Graphic(false) {}
    void onDestroy() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    bool richText() const { return rich_; }
    void setRichText(bool on);

    float fontSize() const { return style_.fontSize; }
    void setFontSize(float px);
    Color color() const { return color_; }
    void setColor(Color c);
    void setColorBytes(int r, int g, int b, int a = 255) { setColor(Color::fromBytes(r, g, b, a)); }
    void setAlignment(HAlign h, VAlign v);
    HAlign hAlign() const { return style_.align; }
    VAlign vAlign() const { return vAlign_; }
    // Hundredths of an em between characters; may be negative.
    void setCharacterSpacing(float hundredthsOfEm);
    float characterSpacing() const { return style_.characterSpacing; }
    void setOutline(Color color, float widthPx = 1.0f);
    Color outlineColor() const { return style_.outlineColor; }

    // Fitting: the text wraps to the width of the node's rectangle and, while the block is still
    // larger than the rectangle, the size goes down a pixel at a time, never below `minSize` (nor
    // above the label's own size). What cannot fit even then is drawn at `minSize` and overflows.
    // The fitted size follows the rectangle: a label whose box changes lays its text out again.
    void setFit(bool on, float minSize = 0.0f);
    // A line is laid out about 1.35 em tall, its letters take little more than one em: a block fits a
    // box when it is no wider and its height, less this share of an em, is no taller.
    static constexpr float kLeadingEm = 0.3f;
    // Whether the text, laid out as it is drawn in a rectangle of `box`, fits that box.
    bool fitsIn(Vec2 box);
    bool fits() const { return fit_; }
    float minFontSize() const { return minSize_; }

    // Size of the text block in logical pixels (laid out without drawing), as it is drawn in a
    // rectangle of `box` (only fitting labels depend on the box).
    Vec2 preferredSize();
    Vec2 blockSizeIn(Vec2 box);
    // The font size the text is drawn at in a rectangle of `box`: the label's own, or less when fitting.
    float fittedFontSize(Vec2 box);
    // How often this label's text was rasterised.
    long long rasterizations() const { return rasterizations_; }

    void drawUi(Renderer& renderer, const UiFrame& frame) override;

private:
    void markDirty() { dirty_ = true; }
    TextStyle styleFor(Vec2 box);
    void release();

    std::string text_;
    bool rich_ = true;
    Color color_ = Color::black();
    TextStyle style_;
    VAlign vAlign_ = VAlign::Top;
    bool fit_ = false;
    float minSize_ = 0.0f;
    Vec2 fittedBox_{};  // the rectangle the picture was fitted to

    bool dirty_ = true;
    TextureId texture_ = 0;
    Vec2 textureSize_{};
    Renderer* owner_ = nullptr;  // the renderer the texture lives in
    int generation_ = -1;
    long long rasterizations_ = 0;
};

}  // namespace eng
