#include "game/services/nickname_filter.h"

#include <array>

#include "engine/ui/label.h"
#include "game/data/utf8.h"

namespace {

// In this order: a later word is looked for in what the earlier deletions left.
constexpr std::array<std::string_view, 11> kAnyCaseWords = {
    "gm", "admin", "operat", "root", "master", "test", "sysop", "qzt", "qxt", "studio", "stodio",
};
constexpr std::array<std::string_view, 21> kExactWords = {
    "운영자", "운영", "영자",   "관리",     "도움",   "도우미", "도움말", "공지",   "제작",   "개발",   "주인장",
    "시삽",   "직원", "담당자", "커뮤니티", "이벤트", "이밴트", "이볜트", "이뱬트", "게시판", "테스트",
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Every occurrence of a lowercase ASCII word, ignoring the case of the text. Bytes of multi-byte
// UTF-8 characters are never ASCII letters, so a match never starts or ends inside a character.
bool sameIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[at + i]) != word[i]) return false;
    return true;
}

// One left-to-right scan: each match is deleted and the scan goes on after it.
template <class Match>
void deleteAll(std::string& text, std::string_view word, Match matches) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + word.size() <= text.size() && matches(text, i, word)) {
            i += word.size();
        } else {
            out += text[i++];
        }
    }
    text = std::move(out);
}

void orderedPass(std::string& name) {
    for (std::string_view w : kAnyCaseWords) deleteAll(name, w, sameIgnoringCase);
    for (std::string_view w : kExactWords)
        deleteAll(name, w, [](std::string_view t, std::size_t at, std::string_view word) {
            return t.compare(at, word.size(), word) == 0;
        });
}

}  // namespace

std::string NicknameFilter(std::string_view displayName) {
    std::string name(displayName);
    // Each pass that changes anything makes the name shorter, so this ends.
    for (;;) {
        const std::size_t before = name.size();
        orderedPass(name);
        if (name.size() == before) return name;
    }
}

std::string ClipPlayerName(std::string_view name) {
    const std::string valid = MakeValidUtf8(name);
    std::string_view rest = valid;
    std::size_t bytes = 0;
    for (std::size_t chars = 0; chars < kPlayerNameMaxChars && bytes < valid.size(); ++chars)
        bytes += Utf8SequenceLength(rest.substr(bytes));
    return valid.substr(0, bytes);
}

// Valid text first, so a replaced byte keeps the pieces around it apart as any other character does.
std::string PlayerNameOf(std::string_view displayName) {
    return ClipPlayerName(NicknameFilter(MakeValidUtf8(displayName)));
}

void ShowPlayerName(eng::Label& label, std::string_view name) {
    label.setRichText(false);
    label.setText(ClipPlayerName(name));
}
