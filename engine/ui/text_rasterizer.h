#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"

namespace eng {

class App;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// How a block of runs is laid out. Sizes are pixels of the picture that comes out.
struct TextStyle {
    float fontSize = 24.0f;         // pixels per em
    float characterSpacing = 0.0f;  // hundredths of an em added after every character; may be negative
    HAlign align = HAlign::Left;    // of each line within the block
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;  // pixels; 0 draws no outline
    // Pixels a line may take; a longer line breaks at its last space that fits, a single word wider
    // than this between characters; empty lines at the end are left out. 0 never breaks a line.
    float wrapWidth = 0.0f;
    bool operator==(const TextStyle&) const = default;
};

// Lays out and draws text with the interface font into RGBA pixels (SDL_ttf). One per App
// (app.service<TextRasterizer>()). The font is found on first use; when it is missing the error is
// logged once, naming the package to install, and text is still measured (approximately) but draws
// no pixels, so headless runs go on.
class TextRasterizer {
public:
    explicit TextRasterizer(App& app);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Size of the block that rasterize() would produce, without drawing it.
    Vec2 measure(const std::vector<TextRun>& runs, const TextStyle& style);
    // Lines split at '\n' (and where style.wrapWidth asks), each aligned by style.align within the
    // widest. Empty text gives no pixels.
    // Without `withPixels` the result has the same size but no pixel data (a renderer that keeps
    // none needs only that); it still counts as a rasterisation.
    Pixels rasterize(const std::vector<TextRun>& runs, const TextStyle& style, bool withPixels = true);

    bool hasFont();
    const std::string& fontError();
    // Blocks rasterised so far: proves that unchanged labels are not drawn again.
    long long rasterizations() const { return rasterizations_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    long long rasterizations_ = 0;
};

}  // namespace eng
