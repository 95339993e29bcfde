/*
 * Draws text that stands in the world from pictures cached by look. The setters only mark a text
 * dirty; `draw` does the work, building a byte key from everything that shapes the picture and
 * asking the shared cache for it. The cache calls back to rasterise only when the key is new, then
 * hands out shared pointers whose use counts tell it which pictures are still shown. Both sides
 * remember the renderer and generation they last worked with, and a change of either makes them
 * start again.
 */
#include "engine/ui/world_text.h"

#include <cmath>
#include <cstring>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/rich_text.h"

namespace eng {
namespace {

Color opaque(Color c) { return {c.r, c.g, c.b, 1.0f}; }
bool sameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void appendBytes(std::string& key, const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); }
// The raw bytes of the float go into the key, so two sizes or colours match only when they are bit
// for bit the same.
void appendFloat(std::string& key, float f) { appendBytes(key, &f, sizeof f); }
void appendColor(std::string& key, Color c) {
    appendFloat(key, c.r);
    appendFloat(key, c.g);
    appendFloat(key, c.b);
    appendFloat(key, c.a);
}

// A picture's texture goes with the picture, unless the renderer it was made for is gone or replaced.
struct OwnedPicture final : WorldTextPictures::Picture {
    App* app = nullptr;
    Renderer* owner = nullptr;
    int generation = -1;
    OwnedPicture() = default;
    OwnedPicture(const OwnedPicture&) = delete;
    OwnedPicture& operator=(const OwnedPicture&) = delete;
    // `Picture` has no virtual destructor; this one still runs because `make_shared<OwnedPicture>`
    // fixes the deleter to the real type. Keep creating pictures that way, or their textures will
    // not be released.
    ~OwnedPicture() {
        if (texture == 0) return;
        if (auto* rs = app->findService<RenderService>()) rs->releaseTexture(owner, generation, texture);
    }
};

}  // namespace

WorldTextPictures::WorldTextPictures(App& app) : app_(app) {}

WorldTextPictures::~WorldTextPictures() = default;

// Clearing drops only the cache's own references. A text that still holds an old picture keeps it
// until its next `draw`, and the picture carries the owner and generation needed to release its
// texture.
void WorldTextPictures::forgetRenderer(Renderer* renderer, int generation) {
    pictures_.clear();
    owner_ = renderer;
    generation_ = generation;
}

// A use count of 1 means only the map holds the picture. With 130 such entries the loop erases the
// two with the lowest `lastUse`; pictures held by a text are never candidates, however old. It
// runs only after an insertion, so more may pile up between two insertions.
void WorldTextPictures::trim() {
    std::size_t unused = 0;
    for (const auto& [key, e] : pictures_)
        if (e.picture.use_count() == 1) ++unused;
    while (unused > kKeptUnused) {
        auto oldest = pictures_.end();
        for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
            if (it->second.picture.use_count() == 1 &&
                (oldest == pictures_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        pictures_.erase(oldest);
        --unused;
    }
}

std::shared_ptr<const WorldTextPictures::Picture> WorldTextPictures::get(const std::string& key, Renderer& renderer,
                                                                         int generation,
                                                                         const std::function<Pixels()>& make) {
    // The same words come out alike only from the same fonts: a replaced rasterizer starts afresh.
    const void* rasterizer = &app_.service<TextRasterizer>();
    if (owner_ != &renderer || generation_ != generation || rasterizer_ != rasterizer) {
        forgetRenderer(&renderer, generation);
        rasterizer_ = rasterizer;
    }
    // Serves as a clock: each request gets a higher number, so the smallest `lastUse` is the
    // oldest.
    ++uses_;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUse = uses_;
        return it->second.picture;
    }
    const Pixels pixels = make();
    auto picture = std::make_shared<OwnedPicture>();
    picture->size = {float(pixels.width), float(pixels.height)};
    // An empty result is cached too, with texture 0, so the same text is not rasterised again just
    // to find nothing to draw.
    picture->texture = pixels.width > 0 ? renderer.createTexture(pixels) : 0;
    picture->app = &app_;
    picture->owner = &renderer;
    picture->generation = generation;
    pictures_.emplace(key, Entry{picture, uses_});
    // The local `picture` is a second reference here, which keeps `trim` from evicting the entry
    // just added.
    trim();
    return picture;
}

void WorldText::onDestroy() {
    picture_.reset();
    owner_ = nullptr;
}

void WorldText::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void WorldText::setFontSize(float tenthsOfUnit) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(tenthsOfUnit > 0.0f) || tenthsOfUnit == fontSize_) return;
    fontSize_ = tenthsOfUnit;
    dirty_ = true;
}

void WorldText::setCharacterSpacing(float hundredthsOfEm) {
    // NaN differs even from itself, so once stored it would mark the text dirty on every call.
    if (std::isnan(hundredthsOfEm) || hundredthsOfEm == spacing_) return;
    spacing_ = hundredthsOfEm;
    dirty_ = true;
}

void WorldText::setColor(Color c) {
    if (!sameRgb(c, color_)) dirty_ = true;
    color_ = c;
}

void WorldText::setOutlineColor(Color c) {
    // The outline's alpha matters only as on or off: going from 0.8 to 0.3 keeps the picture,
    // reaching 0 needs a new one without the outline.
    if (!sameRgb(c, outline_) || (c.a > 0.0f) != (outline_.a > 0.0f)) dirty_ = true;
    outline_ = c;
}

void WorldText::draw(Renderer& renderer, const Camera& camera) {
    if (text_.empty() || !(color_.a > 0.0f)) return;
    const int generation = app().service<RenderService>().generation();
    if (dirty_ || owner_ != &renderer || generation_ != generation || rasterPixelsPerUnit_ != camera.pixelsPerUnit) {
        TextStyle style;
        // Size 3 at 100 pixels per unit gives 3 x 0.1 x 100 = 30 pixels; the outline is then 1.8,
        // rounded to 2 pixels, and never thinner than 1.
        style.fontSize = fontSize_ * 0.1f * camera.pixelsPerUnit;
        style.characterSpacing = spacing_;
        style.align = HAlign::Center;
        if (outline_.a > 0.0f) {
            style.outlineColor = opaque(outline_);
            style.outlineWidth = std::max(1.0f, std::round(style.fontSize * 0.06f));
        }
        const Color base = opaque(color_);
        const bool withPixels = renderer.keepsPixels();
        // Everything the picture is made of, and nothing else.
        key_.assign(text_);
        // The zero byte ends the words; the tail after it has a fixed length of eleven floats and
        // one letter, so words cannot be mistaken for style bytes.
        key_.push_back('\0');
        appendFloat(key_, style.fontSize);
        appendFloat(key_, style.characterSpacing);
        appendFloat(key_, style.outlineWidth);
        appendColor(key_, style.outlineColor);
        appendColor(key_, base);
        key_.push_back(withPixels ? 'p' : 's');
        picture_.reset();  // a picture no longer shown may go before the next one is made
        // The lambda may capture by reference because `get` calls it, if at all, before returning.
        picture_ = app().service<WorldTextPictures>().get(key_, renderer, generation, [&] {
            ++rasterizations_;
            return app().service<TextRasterizer>().rasterize(parseRichText(text_, base), style, withPixels);
        });
        owner_ = &renderer;
        generation_ = generation;
        rasterPixelsPerUnit_ = camera.pixelsPerUnit;
        dirty_ = false;
    }
    // `picture_` is set by now: a new text starts dirty, and `onDestroy` clears `owner_`, which
    // forces the block above to run again.
    if (picture_->texture == 0) return;
    const Vec2 centre = camera.worldToScreen(gameObject().position());
    const Vec2 scale = gameObject().lossyScale();
    const float w = picture_->size.x * scale.x, h = picture_->size.y * scale.y;
    renderer.drawTexture(picture_->texture, {}, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
                         {1.0f, 1.0f, 1.0f, color_.a});
}

}  // namespace eng
