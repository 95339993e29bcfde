/*
 * Tests how a player's name is made fit to show: filtered words are deleted, the rest is clipped
 * to sixteen characters, and the label displays it without reading markup. The filter and the clip
 * are tested apart first, then together, where their order changes the result.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/ui/label.h"
#include "game/services/nickname_filter.h"

namespace {

struct NameCase {
    const char* name;
    const char* display;
    const char* kept;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Deleting can join the pieces around a word into a new one, so the filter must look again.
// "ggadminmm" loses "admin" and becomes "ggmm", then "gm", then nothing.
const NameCase kNames[] = {
    {"CleanNameStays", "Alice", "Alice"},
    {"EachDeletionWorksOnTheLastResult", "AdGMmin Studio", " "},
    {"ShorterWordGoesFirst", "도움말", "말"},
    {"OnlyFilteredWords", "gmADMINroot", ""},
    {"MixedCase", "TeStEr", "Er"},
    {"UpperCaseInsideAWord", "xMASTERy", "xy"},
    {"PrefixWord", "operator", "or"},
    {"OtherSpelling", "stodio7", "7"},
    {"Codes", "QZTqxt", ""},
    {"HangulIsMatchedExactly", "이벤트왕", "왕"},
    {"HangulStaffTitle", "운영자님", "님"},
    {"PiecesAroundALaterLatinWord", "gadminm", ""},
    {"PiecesInMixedCase", "GaDmInM", ""},
    {"PiecesAroundALaterHangulWord", "공제작지", ""},
    {"LatinRebuiltByAHangulDeletion", "ad운영min", ""},
    {"RebuiltTwice", "ggadminmm", ""},
    {"MarkupIsNotAWord", "<color=red>Bob</color>", "<color=red>Bob</color>"},
};

class Nickname : public ::testing::TestWithParam<NameCase> {};

TEST_P(Nickname, RemovesFilteredWordsUntilNoneIsLeft) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NicknameFilter(c.display), c.kept);
}
INSTANTIATE_TEST_SUITE_P(Table, Nickname, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Nickname, EveryListedWordGoesAlone) {
    for (const char* w : {"gm", "admin", "operat", "root", "master", "test", "sysop", "qzt", "qxt", "studio", "stodio",
                          "GM", "Admin", "OPERAT", "rOOt", "MaStEr", "TEST", "SysOp", "QZT", "QxT", "STUDIO", "Stodio"})
        EXPECT_EQ(NicknameFilter(w), "") << w;
    // 운영자 contains both 운영 and 영자. Deleting either of those first would leave 자 or 운 behind, so
    // the longer word has to go before them.
    for (const char* w :
         {"운영자", "운영", "영자",   "관리",     "도움",   "도우미", "공지",   "제작",   "개발",   "주인장",
          "시삽",   "직원", "담당자", "커뮤니티", "이벤트", "이밴트", "이볜트", "이뱬트", "게시판", "테스트"})
        EXPECT_EQ(NicknameFilter(w), "") << w;
}

TEST(PlayerName, IsFilteredThenClippedToSixteenCharacters) {
    EXPECT_EQ(ClipPlayerName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(ClipPlayerName("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP");
    // Characters, not bytes: sixteen Hangul syllables are 48 bytes.
    const std::string syllables = "가나다라마바사아자차카타파하가나다라";
    // The input has eighteen syllables of three bytes each, 54 bytes; sixteen of them end at byte
    // 48.
    EXPECT_EQ(ClipPlayerName(syllables), syllables.substr(0, 48));
    // A broken byte becomes one replacement character and counts as one.
    EXPECT_EQ(ClipPlayerName("ab\xFF"), "ab\xEF\xBF\xBD");
    // Deleting first can bring a long name under the limit.
    EXPECT_EQ(PlayerNameOf("adminadminAliceadmin"), "Alice");
    // Without "Admin" the text has 19 characters and is cut to 16, inside the closing tag.
    // Clipping first would have given "<color=red>" instead.
    EXPECT_EQ(PlayerNameOf("<color=red>Admin</color>"), "<color=red></col");
}

TEST(PlayerName, IsShownAsPlainText) {
    eng::App app(eng::App::headless({}));
    auto& label = app.scene().spawn("name").add<eng::Label>();
    // Rich text is on by default, so finding it off below proves that ShowPlayerName did it.
    ASSERT_TRUE(label.richText());
    ShowPlayerName(label, "<color=#FF0000>Red</color> and more text");
    EXPECT_FALSE(label.richText());
    // The opening tag takes 15 of the 16 characters, which leaves room for one letter.
    EXPECT_EQ(label.text(), "<color=#FF0000>R");
}

}  // namespace
