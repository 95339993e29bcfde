/*
 * Turns marked-up or plain text into coloured runs, and converts between UTF-8 bytes and code
 * points. parseRichText scans once, cutting a run at each tag it knows, with a stack of colours
 * for nesting; parsed and plain text both go through append, which keeps runs merged and
 * non-empty. The UTF-8 helpers split the work: sanitizeUtf8 does the checking, and decodeUtf8
 * relies on that, staying only within bounds on malformed input.
 */
#include "engine/ui/rich_text.h"

namespace eng {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Matches exact lower-case names and leaves `out` alone on a miss, so "Red" is not a colour and
// its tag stays visible.
bool namedColor(std::string_view name, Color& out) {
    if (name == "red") {
        out = Color::fromBytes(255, 0, 0);
        return true;
    }
    if (name == "orange") {
        out = Color::fromBytes(255, 165, 0);
        return true;
    }
    return false;
}

void append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts opaque, and the seven-character form never overwrites it. In "#FF8000", i = 0,
    // 2, 4 fills 255, 128, 0.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    // Written only after all digits have passed, so a bad digit near the end cannot leave a
    // half-set colour.
    out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::vector<TextRun> parseRichText(std::string_view text, Color base) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&] { return stack.empty() ? base : stack.back(); };

    // Text from plainStart up to i has been scanned but not yet put in a run.
    std::size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.starts_with(kClose)) {
            // The text before the tag must be added before the pop, while current() still gives
            // the colour it was written in.
            append(runs, text.substr(plainStart, i - plainStart), current());
            if (!stack.empty()) stack.pop_back();
            i += kClose.size();
            plainStart = i;
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            Color c;
            if (end != std::string_view::npos) {
                const std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                if (parseHexColor(value, c) || namedColor(value, c)) {
                    append(runs, text.substr(plainStart, i - plainStart), current());
                    stack.push_back(c);
                    // `end` counts from the '<', not from the start of the text. In
                    // "a<color=red>b", i is 1 and end is 10, so i becomes 12, the 'b'.
                    i += end + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        // plainStart stays put, so the '<' joins the next run. Moving one character only lets
        // "<<color=red>" still find the real tag.
        ++i;  // not a tag we know: the '<' is ordinary text
    }
    append(runs, text.substr(plainStart), current());
    return runs;
}

std::vector<TextRun> plainTextRuns(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    append(runs, text, base);
    return runs;
}

std::string sanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c < 0x80) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        // A length of 0 marks a byte that cannot start a sequence, such as a stray continuation
        // byte. `min` is the smallest code point that needs the length: C0 80 decodes to 0, below
        // 0x80, and is refused.
        std::size_t len = 0;
        char32_t cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F, min = 0x80;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F, min = 0x800;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07, min = 0x10000;
        // The length test comes first, so a sequence cut off by the end of the text is never read
        // past it.
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as broken sequences.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            appendUtf8(out, 0xFFFD);
            // Only the lead byte is skipped, so valid text after a broken sequence survives: E2 82
            // 41 becomes two U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        // A sequence that would run past the end is taken as a single byte, which keeps the reads
        // below inside the view.
        if (i + len > s.size()) len = 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Puts six bits in each continuation byte and the rest in the lead byte: 0x20AC becomes E2 82 AC.
// The range of cp is not checked.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Bytes come off the back, continuation bytes first, until the lead byte is gone: E2 82 AC takes
// three rounds.
void popUtf8(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) return;  // stop after removing a lead or ASCII byte
    }
}

}  // namespace eng
