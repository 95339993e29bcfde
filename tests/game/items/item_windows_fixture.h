#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/progression/daily_reward.h"
#include "game/scenes/ui_scene.h"
#include "game/ui/tab.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace items_test {

using Stacks = std::vector<std::pair<int, int>>;

// The real interface scene with the shipped item table, in English. Tests set the inventory
// directly and step frames to let the windows redraw.
class ItemWindows : public uishell_test::ShellScene {
protected:
    Item* item = nullptr;
    Database* db = nullptr;
    SM* sm = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        build = [](eng::Scene& s) { BuildUiScene(s); };
    }
    void start() {
        load();
        app.step();
        item = Item::Instance();
        db = Database::Instance();
        sm = SM::Instance();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(db, nullptr);
        ASSERT_NE(sm, nullptr);
        // A new game opens the daily reward over everything; the player closes it first.
        ASSERT_NE(sm->daily_Reward, nullptr);
        sm->daily_Reward->Close();
    }
    void setInventory(const Stacks& stacks) {
        item->itemInfo.clear();
        for (auto [id, q] : stacks) item->itemInfo.push_back(std::make_shared<ItemInfo>(id, q));
    }
    Stacks inventory() const {
        Stacks now;
        for (const auto& e : item->itemInfo) now.push_back({e->id, e->quantity});
        return now;
    }
    std::vector<int> wornIds() const {
        std::vector<int> ids;
        for (const auto& e : db->equipmentInfo) ids.push_back(e->id);
        return ids;
    }
    eng::GameObject& root(const char* name) {
        eng::GameObject* o = app.scenes().find("UI")->findRoot(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Tab& tabBar() { return *root("Menu").findChild("TabBar")->get<Tab>(); }
    // The stored record's text: it changes exactly when a save wrote something new.
    std::string stored() const { return store->getString(Database::kDataKey); }
    // The key of the modal pop-up on screen, or empty when none is shown.
    std::string popupText() {
        eng::GameObject& popup = *root("Message").child(0);
        if (!popup.activeSelf()) return "";
        return popup.child(0)->child(1)->get<eng::Label>()->text();
    }
    static std::string messageText(const char* key) { return TranslateTerm(std::string("Message/message_") + key); }
};

}  // namespace items_test
