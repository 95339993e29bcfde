// Every term key the game can ask for is shipped in every language. The fixed keys are listed here,
// the scenes' captions come from the game's own list, and the keys built at run time are derived
// from the tables (item names, kind names) and from the fixed id ranges of quests, tutorial steps,
// messages and ban reasons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "game/data/localized_terms.h"
#include "tests/content/shipped_tables.h"
#include "tests/support/case_names.h"

namespace {

const char* const kFixedKeys[] = {
    "Process/process_1",
    "Process/process_2",
    "Process/process_3",
    "Process/process_4",
    "Process/process_5",
    "Process/process_6",
    "Process/process_7",
    "Banned/banned_Text",
    "Dungeon/dungeon",
    "Dungeon/ticket",
    "Inventory/slot",
    "Inventory/stack",
    "Playtime/playtime_Min",
    "Playtime/playtime_Time",
    "Machine/machine_Repeat",
    "Machine/machine_Held",
    "Machine/machine_Time",
    "Machine/machine_Quantity",
    "Craft/craft_Can",
    "Craft/craft_Not",
    "Craft/craft_Held",
    "Stage/stage",
    "Stage/stage_Max",
    "Stage/stage_Max_Prestige",
    "Stage/stage_Effect_Text",
    "Stage/stage_Effect_IgnoreDef",
    "Stage/stage_Effect_SlowResist",
    "Stage/stage_Effect_SpeedPenalty",
    "Stage/stage_Effect_StatPenalty",
    "Stage/stage_Effect_stageForce_1",
    "Prestige/prestige_Need",
    "Skill/skill_Cooltime",
    "Skill/skill_Sec",
    "ItemInfo/option_Card_DoubleChance",
    "ItemInfo/option_Card_PotionTime",
    "ItemInfo/option_Card_SkillChance",
    "ItemInfo/option_Card_StageJump",
    "ItemInfo/option_Card_StagePer",
    "ItemInfo/option_Consume_Attack",
    "ItemInfo/option_Consume_AttackSpeed",
    "ItemInfo/option_Consume_Avoid",
    "ItemInfo/option_Consume_BossMonsterDamage",
    "ItemInfo/option_Consume_BulletSpeed",
    "ItemInfo/option_Consume_CritDamage",
    "ItemInfo/option_Consume_CritRate",
    "ItemInfo/option_Consume_Damage",
    "ItemInfo/option_Consume_Defense",
    "ItemInfo/option_Consume_Drop",
    "ItemInfo/option_Consume_Exp",
    "ItemInfo/option_Consume_HitRate",
    "ItemInfo/option_Consume_HpMax",
    "ItemInfo/option_Consume_IgnoreDef",
    "ItemInfo/option_Consume_MoveSpeed",
    "ItemInfo/option_Consume_MpMax",
    "ItemInfo/option_Consume_NormalMonsterDamage",
    "ItemInfo/option_Consume_SkillDamage",
    "ItemInfo/option_Consume_SlowResist",
    "ItemInfo/option_Consume_StageForce_1",
    "ItemInfo/option_Equip_AttackPer",
    "ItemInfo/option_Equip_BossMonsterDamagePer",
    "ItemInfo/option_Equip_CritDamagePer",
    "ItemInfo/option_Equip_DamagePer",
    "ItemInfo/option_Equip_DefensePer",
    "ItemInfo/option_Equip_HitRatePer",
    "ItemInfo/option_Equip_HpMaxPer",
    "ItemInfo/option_Equip_IgnoreDefPer",
    "ItemInfo/option_Equip_MpMaxPer",
    "ItemInfo/option_Equip_NormalMonsterDamagePer",
    "ItemInfo/option_Potion_HpRateRecover",
    "ItemInfo/option_Potion_MpRateRecover",
    "ItemInfo/option_Drop",
    "ItemInfo/option_Equip",
    "ItemInfo/option_Potion",
    "ItemInfo/option_Use",
    "ItemInfo/tier",
    "ItemInfo/type",
    "Exit/exit_Title",
    "Exit/exit_Text",
    "Exit/exit_Quit",
    "Exit/exit_Cancel",
    "Menu/menu_Ranking",
    "Menu/menu_Loading",
    "Ad/ad_Title",
    "Ad/ad_Left",
    "Ad/ad_Earned",
    "Ad/ad_Skip",
    "Ad/ad_Speed",
    "Ad/ad_Watch",
};

const char* const kMessageKeys[] = {
    "max_Cash",          "max_Buy",
    "notEnough_Cash",    "notEnough_Item",
    "notEnough_Slot",    "max_Stack",
    "notEnough_Ticket",  "dungeon_NeedStageReach",
    "tutorial_End",      "etc_NeedAccount",
    "success_Reward",    "success_Use",
    "max_Stat",          "craft_Complete",
    "machine_Running",   "dungeon_Start",
    "dungeon_Clear",     "dungeon_Failed",
    "skill_Upgrade",     "skill_Max",
    "skill_Mp",          "itemBook_Regist",
    "prestige_Success",  "prestige_Notnow",
    "prestige_Notnow_2", "prestige_StatApply",
    "map_Jump",          "map_ItemDouble",
    "save_Unreadable",   "save_PartlyUnreadable",
};

// The texts of the title scene's screens: consent, the services' start, the sign-in panels, the
// update screen, the notices of a failed read and the account button.
const char* const kStartUpScreenKeys[] = {
    "Legal/legal_Title",         "Legal/legal_Text",
    "Legal/legal_Terms",         "Legal/legal_Privacy",
    "Legal/legal_Agree",         "Services/services_Unavailable",
    "SignIn/signIn_PlayGames",   "SignIn/signIn_Failed",
    "SignIn/signIn_Retry",       "SignIn/signIn_Guest",
    "SignIn/signIn_GuestButton", "SignIn/signIn_Already",
    "SignIn/signIn_Connected",   "Version/version_Text",
    "Version/version_Update",    "Version/version_Retry",
    "Banned/banned_Retry",       "Banned/banned_",
    "Title/title_Account",       "Menu/menu_Ok",
    "Menu/menu_Close",
};

std::set<std::string> keysTheGameAsksFor() {
    std::set<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
    keys.insert(std::begin(kStartUpScreenKeys), std::end(kStartUpScreenKeys));
    // And whatever the game's getters ask for, should that list grow past the one above.
    for (auto key : LocalizedTerms::AllFixedKeys()) keys.insert(std::string(key));
    // The captions and titles of the scenes' windows and buttons.
    for (auto key : MenuTerms::AllKeys()) keys.insert(std::string(key));
    for (const char* m : kMessageKeys) keys.insert(std::string("Message/message_") + m);
    for (const char* reason : {"Cheat", "Refund"}) keys.insert(std::string("Banned/banned_") + reason);
    content::Table quests = content::loadTable("quest");
    for (size_t r = 0; r < quests.rowCount(); ++r)
        keys.insert("Quest/quest_" + std::to_string(quests.integer(r, "id")));
    // The overlay shows the text of the step it is on, also step 3 in the frame it ends.
    for (int step = 0; step <= 3; ++step) keys.insert("Tutorial/tutorial_" + std::to_string(step));
    content::Table items = content::loadTable("item");
    for (size_t r = 0; r < items.rowCount(); ++r) {
        long long id = items.integer(r, "id");
        keys.insert("Item/item_" + std::to_string(id) + "_Name");
        keys.insert("ItemInfo/type_" + std::to_string(id / 10000));
    }
    return keys;
}

TEST(ShippedTerms, ListsAreComplete) {
    EXPECT_EQ(std::size(kFixedKeys), 88u);
    EXPECT_EQ(std::size(kMessageKeys), 30u);
}

struct LanguageCase {
    const char* name;  // the language code
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
class ShippedLanguage : public ::testing::TestWithParam<LanguageCase> {};

// Asked through the localisation the game uses, over the files it finds, so a term file it could
// not read fails here as it would on screen.
TEST_P(ShippedLanguage, HoldsEveryKeyTheGameAsksFor) {
    eng::Localization terms;
    terms.setLanguage(GetParam().name);
    ASSERT_EQ(terms.language(), GetParam().name);
    for (const auto& key : keysTheGameAsksFor()) {
        if (!terms.has(key)) {
            ADD_FAILURE() << GetParam().name << " lacks " << key;
            continue;
        }
        EXPECT_FALSE(terms.translate(key).empty()) << GetParam().name << " has an empty " << key;
    }
}

TEST_P(ShippedLanguage, KeysAreCategorySlashTerm) {
    content::Terms terms = content::loadTerms(GetParam().name);
    for (const auto& [key, text] : terms.texts) {
        auto slash = key.find('/');
        EXPECT_TRUE(slash != std::string::npos && slash > 0 && slash + 1 < key.size() &&
                    key.find('/', slash + 1) == std::string::npos)
            << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage, ::testing::Values(LanguageCase{"en"}, LanguageCase{"ko"}),
                         test_support::CaseName());

TEST(ShippedTerms, LanguagesShareOneKeySetAndKoreanIsTranslated) {
    content::Terms en = content::loadTerms("en"), ko = content::loadTerms("ko");
    ASSERT_EQ(en.error, "");
    ASSERT_EQ(ko.error, "");
    std::set<std::string> enKeys, koKeys;
    for (const auto& [k, v] : en.texts) enKeys.insert(k);
    for (const auto& [k, v] : ko.texts) koKeys.insert(k);
    EXPECT_EQ(enKeys, koKeys);
    // Hangul syllables are U+AC00..U+D7A3, three bytes in UTF-8 starting with 0xEA..0xED.
    auto hasHangul = [](const std::string& s) {
        for (size_t i = 0; i + 2 < s.size(); ++i) {
            unsigned char b = static_cast<unsigned char>(s[i]);
            if (b >= 0xEA && b <= 0xED) return true;
        }
        return false;
    };
    for (const char* m : kMessageKeys) {
        std::string key = std::string("Message/message_") + m;
        EXPECT_TRUE(hasHangul(ko.texts[key])) << key << " is not translated";
    }
}

}  // namespace
