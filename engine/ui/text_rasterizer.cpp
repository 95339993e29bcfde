#include "engine/ui/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/ui/font_locator.h"

namespace eng {
namespace {

struct Segment {
    std::string text;
    std::u32string codepoints;  // only filled when characters are placed one by one
    Color color;
    float width = 0.0f;
};
struct Line {
    std::vector<Segment> segments;
    float width = 0.0f;
};

std::vector<Line> splitLines(const std::vector<TextRun>& runs) {
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        while (true) {
            const std::size_t nl = rest.find('\n');
            const std::string_view piece = rest.substr(0, nl);
            if (!piece.empty()) lines.back().segments.push_back({sanitizeUtf8(piece), {}, run.color});
            if (nl == std::string_view::npos) break;
            lines.emplace_back();
            rest.remove_prefix(nl + 1);
        }
    }
    return lines;
}

int roundPx(float v) { return int(std::lround(v)); }

// Straight-alpha "over" of one coverage value in `color` onto an RGBA pixel.
void blend(std::uint8_t* dst, Color color, float coverage) {
    const float sa = color.a * coverage;
    if (sa <= 0.0f) return;
    const float da = dst[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float d = dst[c] / 255.0f;
        const float o = (src[c] * sa + d * da * (1.0f - sa)) / oa;
        dst[c] = std::uint8_t(std::lround(std::clamp(o, 0.0f, 1.0f) * 255.0f));
    }
    dst[3] = std::uint8_t(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255.0f));
}

// Uses only the alpha of a white rendering as coverage, so that any colour can be laid over.
void blit(Pixels& out, SDL_Surface* surface, int x0, int y0, Color color) {
    if (!surface) return;
    SDL_Surface* s = surface;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= out.height) continue;
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= out.width) continue;
                const Uint32 a = row[x] >> 24;
                if (a)
                    blend(&out.rgba[(std::size_t(dy) * std::size_t(out.width) + std::size_t(dx)) * 4], color,
                          a / 255.0f);
            }
        }
        SDL_UnlockSurface(s);
        if (s != surface) SDL_FreeSurface(s);
    }
    SDL_FreeSurface(surface);
}

struct Layout {
    std::vector<Line> lines;
    int width = 0, height = 0, lineSkip = 0, outline = 0;
    float spacingPx = 0.0f;
    bool perGlyph = false;
};

Layout layOut(TTF_Font* font, const std::vector<TextRun>& runs, const TextStyle& style);

}  // namespace

struct TextRasterizer::Impl {
    bool looked = false;
    bool ttfStarted = false;
    std::filesystem::path file;
    std::string error;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline) -> font

    // The last few layouts: shaping is the dear part of text, and the same block is laid out again
    // and again (a fitting label measures before it draws; a number flips between two values). A
    // layout depends on nothing but the font, the runs and the style, so a kept one is exact.
    struct Kept {
        TTF_Font* font;
        std::vector<TextRun> runs;
        TextStyle style;
        Layout layout;
    };
    static constexpr std::size_t kKeptLayouts = 16;
    std::vector<Kept> kept;
    std::size_t nextKept = 0;

    const Layout& layoutOf(TTF_Font* f, const std::vector<TextRun>& runs, const TextStyle& style) {
        for (const Kept& k : kept)
            if (k.font == f && k.style == style && k.runs == runs) return k.layout;
        Kept fresh{f, runs, style, layOut(f, runs, style)};
        if (kept.size() < kKeptLayouts) {
            kept.push_back(std::move(fresh));
            return kept.back().layout;
        }
        Kept& slot = kept[nextKept];
        nextKept = (nextKept + 1) % kKeptLayouts;
        slot = std::move(fresh);
        return slot.layout;
    }

    ~Impl() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (ttfStarted) TTF_Quit();
    }

    bool ready() {
        if (!looked) {
            looked = true;
            FontLookup found = findFontFile(kUiFontFile, standardFontDirs(), true);
            if (found.file.empty()) {
                error = found.error;
                log::error("ui", "{}", error);
            } else if (TTF_Init() != 0) {
                error = fmt::format("cannot start SDL_ttf: {}", TTF_GetError());
                log::error("ui", "{}", error);
            } else {
                ttfStarted = true;
                file = found.file;
            }
        }
        return ttfStarted;
    }

    TTF_Font* font(int px, int outline) {
        if (!ready()) return nullptr;
        px = std::clamp(px, 1, 512);
        auto key = std::make_pair(px, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (!f) {
            log::warnOnce("ui-font-open", "ui", "cannot open font {}: {}", file.string(), TTF_GetError());
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (outline > 0) TTF_SetFontOutline(f, outline);
        }
        fonts[key] = f;
        return f;
    }
};

namespace {

// Width of one piece of text as the layout below measures it, spacing after every character.
float pieceWidth(TTF_Font* font, const std::string& text, float px, float spacingPx, bool perGlyph) {
    if (!font || perGlyph) {
        const std::u32string cps = decodeUtf8(text);
        if (!font) return float(cps.size()) * (px * 0.55f + spacingPx);
        float w = 0.0f;
        for (char32_t cp : cps) {
            int minx, maxx, miny, maxy, advance = 0;
            if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
            w += float(advance) + spacingPx;
        }
        return w;
    }
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? float(w) : 0.0f;
}

// Breaks one line into lines no wider than `maxWidth`: at the last space that fits, and inside a
// word only when the word alone is wider. Colours stay with their characters; the spaces at a break
// are dropped. Every line keeps at least one character, so this always ends.
std::vector<Line> wrapLine(const Line& line, float maxWidth, const std::function<float(const std::string&)>& width) {
    struct Piece {
        std::string text;
        Color color;
        bool space;
    };
    std::vector<Piece> pieces;  // words and runs of spaces, in order
    for (const Segment& s : line.segments) {
        std::size_t i = 0;
        while (i < s.text.size()) {
            const bool space = s.text[i] == ' ';
            std::size_t j = i;
            while (j < s.text.size() && (s.text[j] == ' ') == space) ++j;
            pieces.push_back({s.text.substr(i, j - i), s.color, space});
            i = j;
        }
    }
    std::vector<Line> out(1);
    float used = 0.0f;  // width of out.back(), less the spaces waiting behind it
    std::vector<Piece> waiting;
    auto append = [](Line& to, const Piece& p) {
        if (!to.segments.empty() && to.segments.back().color == p.color) to.segments.back().text += p.text;
        else to.segments.push_back({p.text, {}, p.color, 0.0f});
    };
    for (const Piece& p : pieces) {
        if (p.space) {
            if (!out.back().segments.empty()) waiting.push_back(p);
            continue;
        }
        float gap = 0.0f;
        for (const Piece& sp : waiting) gap += width(sp.text);
        const float w = width(p.text);
        if (!out.back().segments.empty() && used + gap + w > maxWidth) {
            out.emplace_back();
            used = 0.0f;
        } else {
            for (const Piece& sp : waiting) append(out.back(), sp);
            used += gap;
        }
        waiting.clear();
        if (!out.back().segments.empty() || w <= maxWidth) {
            append(out.back(), p);
            used += w;
            continue;
        }
        // A word wider than a whole line: as many characters as fit on each line.
        std::string part;
        for (char32_t cp : decodeUtf8(p.text)) {
            std::string next = part;
            appendUtf8(next, cp);
            if (!part.empty() && width(next) > maxWidth) {
                append(out.back(), {part, p.color, false});
                out.emplace_back();
                part.clear();
                appendUtf8(part, cp);
            } else {
                part = std::move(next);
            }
        }
        append(out.back(), {part, p.color, false});
        used = width(part);
    }
    return out;
}

Layout layOut(TTF_Font* font, const std::vector<TextRun>& runs, const TextStyle& style) {
    Layout l;
    l.lines = splitLines(runs);
    const float px = std::clamp(style.fontSize, 1.0f, 512.0f);
    l.spacingPx = style.characterSpacing * 0.01f * px;
    l.perGlyph = std::abs(l.spacingPx) >= 0.01f;
    if (style.wrapWidth > 0.0f) {
        const auto width = [&](const std::string& t) { return pieceWidth(font, t, px, l.spacingPx, l.perGlyph); };
        // The outline adds to both sides of the block, so the lines get that much less.
        const float outline = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f
                                  ? float(std::max(1, roundPx(style.outlineWidth)))
                                  : 0.0f;
        const float room = std::max(1.0f, style.wrapWidth - 2.0f * outline);
        std::vector<Line> wrapped;
        for (const Line& line : l.lines) {
            std::vector<Line> parts = wrapLine(line, room, width);
            wrapped.insert(wrapped.end(), parts.begin(), parts.end());
        }
        l.lines = std::move(wrapped);
        // A text built line by line often ends in '\n'; in a box that fits its text the empty line
        // would only take room.
        while (l.lines.size() > 1 && l.lines.back().segments.empty()) l.lines.pop_back();
    }
    l.outline = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f ? std::max(1, roundPx(style.outlineWidth)) : 0;
    l.lineSkip = font ? TTF_FontLineSkip(font) : int(std::ceil(px * 1.2f));
    const int fontHeight = font ? TTF_FontHeight(font) : l.lineSkip;
    float widest = 0.0f;
    bool any = false;
    for (Line& line : l.lines) {
        std::size_t glyphs = 0;
        for (Segment& s : line.segments) {
            any = true;
            if (l.perGlyph || !font) s.codepoints = decodeUtf8(s.text);
            if (!font) {
                s.width = float(s.codepoints.size()) * (px * 0.55f + l.spacingPx);
            } else if (l.perGlyph) {
                for (char32_t cp : s.codepoints) {
                    int minx, maxx, miny, maxy, advance = 0;
                    if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
                    s.width += float(advance) + l.spacingPx;
                }
            } else {
                int w = 0, h = 0;
                if (TTF_SizeUTF8(font, s.text.c_str(), &w, &h) == 0) s.width = float(w);
            }
            glyphs += l.perGlyph || !font ? s.codepoints.size() : 1;
            line.width += s.width;
        }
        // Spacing goes between characters, not after the last one.
        if ((l.perGlyph || !font) && glyphs > 0) line.width -= l.spacingPx;
        line.width = std::max(line.width, 0.0f);
        widest = std::max(widest, line.width);
    }
    if (!any) return l;
    l.width = int(std::ceil(widest)) + 2 * l.outline;
    l.height = int(l.lines.size() - 1) * l.lineSkip + fontHeight + 2 * l.outline;
    return l;
}

}  // namespace

TextRasterizer::TextRasterizer(App&) : impl_(std::make_unique<Impl>()) {}
TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::hasFont() { return impl_->ready(); }

const std::string& TextRasterizer::fontError() {
    impl_->ready();
    return impl_->error;
}

Vec2 TextRasterizer::measure(const std::vector<TextRun>& runs, const TextStyle& style) {
    TTF_Font* font = impl_->font(roundPx(style.fontSize), 0);
    const Layout& l = impl_->layoutOf(font, runs, style);
    return {float(l.width), float(l.height)};
}

Pixels TextRasterizer::rasterize(const std::vector<TextRun>& runs, const TextStyle& style, bool withPixels) {
    ++rasterizations_;
    TTF_Font* font = impl_->font(roundPx(style.fontSize), 0);
    const Layout& l = impl_->layoutOf(font, runs, style);
    Pixels out;
    if (!font || l.width <= 0 || l.height <= 0) return out;
    out.width = l.width;
    out.height = l.height;
    if (!withPixels) return out;
    out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
    TTF_Font* outlineFont = l.outline > 0 ? impl_->font(roundPx(style.fontSize), l.outline) : nullptr;
    const SDL_Color white{255, 255, 255, 255};

    // The outline goes down first, under every line, so that no outline covers a neighbour's fill.
    for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
        TTF_Font* f = pass == 0 ? outlineFont : font;
        const int shift = pass == 0 ? 0 : l.outline;  // an outlined glyph is `outline` larger on each side
        for (std::size_t i = 0; i < l.lines.size(); ++i) {
            const Line& line = l.lines[i];
            const float free = float(l.width - 2 * l.outline) - line.width;
            float x = float(l.outline) + (style.align == HAlign::Left     ? 0.0f
                                          : style.align == HAlign::Center ? free * 0.5f
                                                                          : free);
            const int y = int(i) * l.lineSkip + shift;
            for (const Segment& s : line.segments) {
                const Color color = pass == 0 ? style.outlineColor : s.color;
                if (!l.perGlyph) {
                    blit(out, TTF_RenderUTF8_Blended(f, s.text.c_str(), white), roundPx(x) - l.outline + shift, y,
                         color);
                    x += s.width;
                    continue;
                }
                for (char32_t cp : s.codepoints) {
                    int minx, maxx, miny, maxy, advance = 0;
                    if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
                    if (cp != U' ')
                        blit(out, TTF_RenderGlyph32_Blended(f, Uint32(cp), white), roundPx(x) - l.outline + shift, y,
                             color);
                    x += float(advance) + l.spacingPx;
                }
            }
        }
    }
    return out;
}

}  // namespace eng
