/*
 * Sets up the whole interface scene for card tests, with random rolls that the test scripts. SetUp
 * installs the rolls, the language and the scene builder; start() then loads the scene and fills
 * the pointers, which are null before it. After that a test arranges its state with own, setCash
 * and script, acts through the managers, and reads back with owned, popupText or stored.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/random/random.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/progression/card.h"
#include "game/progression/purchase_card.h"
#include "game/scenes/ui_scene.h"
#include "game/services/firebase_log.h"
#include "game/progression/daily_reward.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace cards_test {

using Owned = std::vector<std::pair<int, int>>;  // card id, level

// The real interface scene with the shipped card table, in English, and scripted rolls.
class CardScene : public uishell_test::ShellScene {
protected:
    eng::ScriptedRandom rolls;
    Database* db = nullptr;
    Card* cards = nullptr;
    PurchaseCard* purchase = nullptr;
    SM* sm = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        app.setRandom(&rolls);
        app.service<eng::Localization>().setLanguage("en");
        build = [](eng::Scene& s) { BuildUiScene(s); };
    }
    // The app holds a bare pointer to rolls, a member of this fixture that is destroyed before the
    // inherited app, so it is taken back here.
    void TearDown() override { app.setRandom(nullptr); }
    void start() {
        load();
        frames(1);
        db = Database::Instance();
        cards = Card::Instance();
        sm = SM::Instance();
        // A failed assertion leaves start() but not the test that called it.
        ASSERT_TRUE(db && cards && sm && Firebase_Log::Instance());
        // A new game opens the daily reward over everything; the player closes it first.
        if (sm->daily_Reward) sm->daily_Reward->Close();
        purchase = cards->gameObject().get<PurchaseCard>();
        ASSERT_NE(purchase, nullptr);
    }
    void setCash(int n) {
        // Both fields get the same number, so the balance and its check value agree.
        db->cash = n;
        db->cash_Check = n;
    }
    void own(const Owned& owned) {
        // Replaces the whole collection rather than adding to it; the order given is the order
        // owned() reports.
        db->cardInfo.clear();
        for (auto [id, lv] : owned) db->cardInfo.push_back(std::make_shared<CardInfo>(id, lv));
    }
    Owned owned() const {
        Owned now;
        for (const auto& c : db->cardInfo) now.push_back({c->id, c->lv});
        return now;
    }
    // One draw: the tier roll, then the index among that tier's drawable cards in table order.
    void script(float roll, int index) {
        // Floats and ints are pushed through separate calls, so several draws may also be scripted
        // as all rolls first and then all indexes, as long as each keeps its order.
        rolls.pushFloat(roll);
        rolls.pushInt(index);
    }
    eng::GameObject& root(const char* name) {
        eng::GameObject* o = app.scenes().find("UI")->findRoot(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string popupText() {
        eng::GameObject& popup = *root("Message").child(0);
        // A closed popup reads as empty, whatever text its label still holds.
        if (!popup.activeSelf()) return "";
        return popup.child(0)->child(1)->get<eng::Label>()->text();
    }
    static std::string messageText(const char* key) { return TranslateTerm(std::string("Message/message_") + key); }
    std::string stored() const { return store->getString(Database::kDataKey); }
};

// Rolls that land inside each tier.
inline constexpr float kTier1 = 1000000.0f;
inline constexpr float kTier2 = 6000000.0f;
inline constexpr float kTier3 = 9000000.0f;
inline constexpr float kTier4 = 9900000.0f;

}  // namespace cards_test
