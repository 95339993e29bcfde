/*
 * Checks and repairs UTF-8 one sequence at a time. Utf8SequenceLength judges the front of the
 * text, and the other two functions walk forward by its result.
 */
#include "game/data/utf8.h"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
}

std::size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The bounds test makes a sequence cut off by the end of the text ill-formed instead of
    // reading past it.
    auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate halves
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        std::size_t n = Utf8SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string MakeValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t n = Utf8SequenceLength(text);
        if (n == 0) {
            out += kReplacement;
            // Skipping one byte keeps valid text after a broken lead: E2 82 41 becomes two U+FFFD
            // and then "A".
            n = 1;
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}
