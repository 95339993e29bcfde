#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/text_rasterizer.h"

namespace eng {

class App;

// The pictures of world text, shared by every text that shows the same words in the same size,
// spacing and colours: a fight shows the same few numbers again and again, and shaping each new
// popup's number afresh was most of its cost. One per App (app.service<WorldTextPictures>()).
// Pictures belong to the renderer and generation they were made for; a picture no text uses is kept
// for the next one that asks, up to kKeptUnused of them, the least recently used going first.
class WorldTextPictures {
public:
    static constexpr std::size_t kKeptUnused = 128;

    struct Picture {
        TextureId texture = 0;
        Vec2 size{};
    };

    explicit WorldTextPictures(App& app);
    ~WorldTextPictures();
    WorldTextPictures(const WorldTextPictures&) = delete;
    WorldTextPictures& operator=(const WorldTextPictures&) = delete;

    // The picture of `key` for `renderer`, made by `make` when there is none yet. The picture stays
    // while the returned pointer (or a copy) is held, or the renderer changes.
    std::shared_ptr<const Picture> get(const std::string& key, Renderer& renderer, int generation,
                                       const std::function<Pixels()>& make);

    std::size_t size() const { return pictures_.size(); }

private:
    struct Entry {
        std::shared_ptr<Picture> picture;
        unsigned long long lastUse = 0;
    };
    void forgetRenderer(Renderer* renderer, int generation);
    void trim();

    App& app_;
    std::map<std::string, Entry, std::less<>> pictures_;
    Renderer* owner_ = nullptr;
    int generation_ = -1;
    const void* rasterizer_ = nullptr;
    unsigned long long uses_ = 0;
};

// Text in the world (floating damage numbers), centred on its object's position and drawn with the
// world layer by sorting order. The font size is in tenths of a world unit (size 3 is 0.3 units per
// em), character spacing in hundredths of an em. Rich text as on labels.
//
// The picture is rasterised at the camera's scale when the text, size, spacing or the colours' RGB
// change; the text colour's alpha is applied when drawing and fades the whole picture, outline
// included, so a fading number never rasterises again. The outline shows while its alpha is above 0.
// Texts that look alike share one picture (WorldTextPictures).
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

    // Pictures this text rasterised itself (not those it found made by a text alike).
    long long rasterizations() const { return rasterizations_; }

private:
    std::string text_;
    float fontSize_ = 3.0f;
    float spacing_ = 0.0f;
    Color color_ = Color::white();
    Color outline_ = Color::clear();

    bool dirty_ = true;
    float rasterPixelsPerUnit_ = 0.0f;
    std::shared_ptr<const WorldTextPictures::Picture> picture_;
    Renderer* owner_ = nullptr;
    int generation_ = -1;
    long long rasterizations_ = 0;
    std::string key_;  // scratch, kept to avoid reallocating
};

}  // namespace eng
