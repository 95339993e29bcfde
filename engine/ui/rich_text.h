#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// One stretch of text drawn in one colour. `text` is UTF-8 and may contain '\n'.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Understood: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>,
// <color=orange> and </color>. Colours nest on a stack: </color> returns to the colour before the
// matching opening tag; a tag never closed colours the rest of the text; a </color> with nothing
// open is dropped. A tagged colour replaces `base` (its own alpha included) instead of multiplying
// it. Anything else that looks like a tag is shown as it is written. Adjacent runs of the same colour
// are merged and empty runs left out, so plain text gives at most one run.
std::vector<TextRun> parseRichText(std::string_view text, Color base);

// The whole text as one run of `base`, markup shown literally (names typed by other players).
std::vector<TextRun> plainTextRuns(std::string_view text, Color base);

// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits of either case). False, leaving `out` alone, otherwise.
bool parseHexColor(std::string_view text, Color& out);

// Text from outside (other players, typed input) may be any bytes: invalid UTF-8 sequences become
// U+FFFD and carriage returns are dropped, so the font code only ever sees well-formed text.
std::string sanitizeUtf8(std::string_view text);

// Code points of well-formed UTF-8 (run sanitizeUtf8 first on anything from outside).
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
// Removes the last code point; nothing when empty.
void popUtf8(std::string& text);

}  // namespace eng
