/*
 * Checks how text keys are turned into terms and how the language is picked. The lookup tests
 * build a Localization on fixture files and switch its language, while a table of cases runs the
 * static choice from a setting and the locale variables. The last test goes through an App, where
 * a key-value store supplies the setting. Log sink and environment are process-wide, so two
 * scope-bound helpers change them for one test and undo that on exit.
 */
#include "engine/i18n/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "tests/support/case_names.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELLUM_SOURCE_DIR) / "tests/fixtures/i18n";

// Collects log messages while it lives. The sink holds a pointer to this object, so the destructor
// has to replace it before lines goes away.
class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { eng::log::setSink({}); }
    std::vector<std::string> lines;
};

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    explicit LocaleEnv(std::map<std::string, const char*> values) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(var);
            // The old value is copied because the pointer from getenv may not survive the setenv
            // below. An empty optional records that the variable was unset, which differs from set
            // but empty, so the destructor can restore either state.
            saved_[var] = old ? std::optional<std::string>(old) : std::nullopt;
            auto it = values.find(var);
            // A variable that is absent from the map or mapped to null is removed, so the
            // machine's own locale cannot leak into a test. An empty string is still set, as an
            // empty value.
            if (it != values.end() && it->second) ::setenv(var, it->second, 1);
            else ::unsetenv(var);
        }
    }
    ~LocaleEnv() {
        for (auto& [var, value] : saved_)
            value ? (void)::setenv(var.c_str(), value->c_str(), 1) : (void)::unsetenv(var.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Localization, LooksTermsUpInTheCurrentLanguage) {
    eng::Localization terms(kFixtures);
    EXPECT_EQ(terms.language(), "en");
    EXPECT_EQ(terms.translate("Dungeon/ticket"), "Tickets");
    terms.setLanguage("ko");
    EXPECT_EQ(terms.translate("Dungeon/ticket"), "입장권");
    EXPECT_EQ(terms.translate("Item/item_2000000_Name"), "작은 돌");
    terms.setLanguage("en");
    EXPECT_EQ(terms.translate("Item/item_2000000_Name"), "Small Stone");
}

TEST(Localization, AMissingKeyComesBackAsItselfAndIsLoggedOnce) {
    // Declared before the Localization, so the sink is in place during its construction and is
    // removed only after it is destroyed.
    LogCapture log;
    eng::Localization terms(kFixtures);
    EXPECT_EQ(terms.translate("Quest/quest_404"), "Quest/quest_404");
    EXPECT_EQ(terms.translate("Quest/quest_404"), "Quest/quest_404");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Quest/quest_404"), std::string::npos);
    EXPECT_FALSE(terms.has("Quest/quest_404"));

    // A value that is not text counts as missing, in its own language only.
    terms.setLanguage("ko");
    EXPECT_EQ(terms.translate("Menu/menu_Craft"), "Menu/menu_Craft");
}

TEST(Localization, ABrokenOrAbsentTermFileLeavesKeysReadable) {
    LogCapture log;
    eng::Localization broken(kFixtures / "broken");
    EXPECT_EQ(broken.translate("Dungeon/ticket"), "Dungeon/ticket");
    broken.setLanguage("ko");  // no file at all
    EXPECT_EQ(broken.translate("Dungeon/ticket"), "Dungeon/ticket");
    EXPECT_FALSE(log.lines.empty());
}

TEST(Localization, UnknownLanguagesFallBackToEnglish) {
    LogCapture log;
    eng::Localization terms(kFixtures);
    // Korean comes first so that falling back to English can be told apart from keeping the
    // previous language.
    terms.setLanguage("ko");
    terms.setLanguage("fr");
    EXPECT_EQ(terms.language(), "en");
    EXPECT_EQ(terms.translate("Dungeon/ticket"), "Tickets");
}

// One row of inputs and the expected language. An empty setting stands for no stored choice, a
// null variable for an unset one.
struct ChoiceCase {
    const char* name;
    const char* setting;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
// For example, LcMessagesWinsOverLang leaves LC_ALL unset and has "ko" in LC_MESSAGES and "en_US"
// in LANG: the result is "ko", as LC_MESSAGES is consulted before LANG.
const ChoiceCase kChoices[] = {
    {"NothingSetIsEnglish", "", nullptr, nullptr, nullptr, "en"},
    {"KoreanLang", "", nullptr, nullptr, "ko_KR.UTF-8", "ko"},
    {"EnglishLang", "", nullptr, nullptr, "en_US.UTF-8", "en"},
    {"CLocaleIsEnglish", "", nullptr, nullptr, "C", "en"},
    {"LanguageWithoutTextsIsEnglish", "", nullptr, nullptr, "de_DE.UTF-8", "en"},
    {"LcAllWinsOverLang", "", "en_GB.UTF-8", nullptr, "ko_KR.UTF-8", "en"},
    {"LcMessagesWinsOverLang", "", nullptr, "ko", "en_US", "ko"},
    {"EmptyVariableCountsAsUnset", "", "", nullptr, "ko_KR", "ko"},
    {"StoredSettingWins", "ko", nullptr, nullptr, "en_US.UTF-8", "ko"},
    {"StoredEnglishWinsOverLcAll", "en", "ko_KR.UTF-8", nullptr, nullptr, "en"},
    {"SettingWithoutTextsIsNoChoice", "fr", nullptr, nullptr, "ko_KR.UTF-8", "ko"},
};
class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsSettingThenLocaleThenEnglish) {
    const auto& c = GetParam();
    LocaleEnv env({{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
    EXPECT_EQ(eng::Localization::chooseLanguage(c.setting), c.chosen);
}
INSTANTIATE_TEST_SUITE_P(Table, LanguageChoice, ::testing::ValuesIn(kChoices), test_support::CaseName());

// The game's own service takes the player's stored choice over the locale, and the locale without one.
TEST(Localization, TheGamesServiceReadsTheStoredLanguageSetting) {
    LocaleEnv env(std::map<std::string, const char*>{{"LANG", "en_US.UTF-8"}});
    {
        eng::App app{eng::App::headless({})};
        auto store = std::make_shared<eng::MemoryStore>();
        // The stored "ko" contradicts the English locale set above, so the result shows which
        // source won.
        store->setString(eng::Localization::kLanguageKey, "ko");
        app.setService<eng::KeyValueStore>(store);
        EXPECT_EQ(app.service<eng::Localization>().language(), "ko");
    }
    // A new App that is not given that store: the earlier choice must not carry over, and LANG
    // decides.
    eng::App app{eng::App::headless({})};
    EXPECT_EQ(app.service<eng::Localization>().language(), "en");
}

}  // namespace
