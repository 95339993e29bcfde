/*
 * Checks page choice by language as a plain table lookup, then drives the consent step frame by
 * frame. The step's tests share one fixture that swaps in a memory store and a URL opener that
 * records, so what was saved and what was opened can be read back. The object is built by each
 * test itself, after it has put the store or the language in the state it wants. Time passes
 * through stepped frames, which makes the link lock countable.
 */
#include "game/services/legal.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/web_pages.h"
#include "platform/url_opener.h"

namespace {

struct PageCase {
    const char* name;
    const char* language;
    const char* terms;
    const char* privacy;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The near misses matter as much as the hits: "kok" would get the Korean pages from a plain prefix
// match on "ko", and "zh_CN" would get the Taiwan ones if the region were ignored. Both
// separators, "_" and "-", have to be understood.
const PageCase kPages[] = {
    {"English", "en", "terms_eng.html", "privacy_eng.html"},
    {"Korean", "ko", "terms_kor.html", "privacy_kor.html"},
    {"KoreanWithRegion", "ko_KR", "terms_kor.html", "privacy_kor.html"},
    {"Japanese", "ja", "terms_jap.html", "privacy_jap.html"},
    {"ChineseTaiwan", "zh_TW", "terms_zho.html", "privacy_zho.html"},
    {"ChineseTaiwanTag", "zh-TW", "terms_zho.html", "privacy_zho.html"},
    {"ChineseElsewhere", "zh_CN", "terms_eng.html", "privacy_eng.html"},
    {"French", "fr", "terms_eng.html", "privacy_eng.html"},
    {"ACodeThatOnlyStartsLikeKorean", "kok", "terms_eng.html", "privacy_eng.html"},
};

class LegalPageTable : public ::testing::TestWithParam<PageCase> {};
TEST_P(LegalPageTable, PicksThePagesOfTheLanguageElseTheEnglishOnes) {
    const PageCase& c = GetParam();
    const LegalPageNames pages = LegalPages(c.language);
    EXPECT_EQ(pages.terms, c.terms);
    EXPECT_EQ(pages.privacy, c.privacy);
    // Every page the table names ships with the game.
    EXPECT_FALSE(ShippedPageUrl(pages.terms).empty());
    EXPECT_FALSE(ShippedPageUrl(pages.privacy).empty());
}
INSTANTIATE_TEST_SUITE_P(Table, LegalPageTable, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// The consent step on a screen of its own, over a memory store and a recording URL opener.
class Consent : public ::testing::Test {
protected:
    // A power of two is exact in binary, so adding up frames brings no rounding drift into the
    // time limits below.
    static constexpr float kFrame = 1.0f / 64.0f;
    eng::App app{eng::App::headless({.frameSeconds = kFrame})};
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    std::shared_ptr<plat::RecordingUrlOpener> pages = std::make_shared<plat::RecordingUrlOpener>();
    Legal* legal = nullptr;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(store);
        app.setService<plat::UrlOpener>(pages);
    }
    // Kept out of SetUp so that a test can first store an earlier consent or change the language.
    // Until it has run, legal is null.
    void build() {
        auto& o = app.scene().spawn("Legal");
        o.add<eng::RectTransform>().stretch();
        o.add<eng::Canvas>();
        legal = &o.add<Legal>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }
};

TEST_F(Consent, TheFirstStartShowsTheScreenUntilThePlayerAgrees) {
    build();
    frames(3);
    EXPECT_TRUE(legal->shown());
    EXPECT_FALSE(legal->sw_legal);
    legal->Agree();
    EXPECT_FALSE(legal->shown());
    EXPECT_TRUE(legal->sw_legal);
    // Fatal on failure because the next line's at() throws when the key is missing.
    ASSERT_TRUE(store->lastSaved().contains("legal")) << "kept at once, not at the next save of the game";
    EXPECT_EQ(std::get<int>(store->lastSaved().at("legal")), 1);
}

TEST_F(Consent, AfterAgreeingTheStepPassesInItsFirstFrameWithoutAScreen) {
    store->setInt("legal", 1);
    build();
    // Building alone does not pass the step, even with consent stored; the flag rises in the first
    // frame.
    EXPECT_FALSE(legal->sw_legal);
    frames(1);
    EXPECT_TRUE(legal->sw_legal);
    EXPECT_FALSE(legal->shown());
}

TEST_F(Consent, EachLinkOpensItsPageOncePerThreeSecondsOfGameTime) {
    build();
    frames(1);
    legal->Terms();
    legal->Terms();
    ASSERT_EQ(pages->opened.size(), 1u);
    EXPECT_TRUE(pages->opened[0].ends_with("/web/terms_eng.html")) << pages->opened[0];
    EXPECT_TRUE(pages->opened[0].starts_with("file:///"));
    // The other link has its own lock.
    legal->Privacy();
    ASSERT_EQ(pages->opened.size(), 2u);
    EXPECT_TRUE(pages->opened[1].ends_with("/web/privacy_eng.html")) << pages->opened[1];

    // 190 frames of 1/64 s are about 2.97 s, just inside the lock.
    frames(190);  // not yet 3 s
    legal->Terms();
    EXPECT_EQ(pages->opened.size(), 2u);
    // Game time: a stopped game keeps the lock.
    app.setTimeScale(0.0f);
    // These 64 frames would add a whole second if the lock ran on frames or real time, ending it
    // at about 3.97 s.
    frames(64);
    legal->Terms();
    EXPECT_EQ(pages->opened.size(), 2u);
    app.setTimeScale(1.0f);
    // Four more running frames make 194 in all, about 3.03 s of game time, so the lock is over.
    frames(4);
    legal->Terms();
    ASSERT_EQ(pages->opened.size(), 3u);
    EXPECT_TRUE(pages->opened[2].ends_with("/web/terms_eng.html"));
}

TEST_F(Consent, ThePagesFollowThePlayersLanguage) {
    app.service<eng::Localization>().setLanguage("ko");
    build();
    frames(1);
    legal->Terms();
    legal->Privacy();
    ASSERT_EQ(pages->opened.size(), 2u);
    EXPECT_TRUE(pages->opened[0].ends_with("/web/terms_kor.html")) << pages->opened[0];
    EXPECT_TRUE(pages->opened[1].ends_with("/web/privacy_kor.html")) << pages->opened[1];
}

}  // namespace
