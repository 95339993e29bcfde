#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/progression/daily_reward.h"
#include "game/progression/playtime.h"
#include "game/progression/quest.h"
#include "tests/support/signed_in.h"
#include "game/ui/message.h"
#include "tests/game/items/item_panel_fixture.h"

namespace reward_test {

// The real interface scene of a new game with the shipped daily and playtime rows.
class RewardScene : public itemwin_test::ItemPanelScene {
protected:
    Daily_Reward* daily = nullptr;
    Playtime* playtime = nullptr;

    void SetUp() override {
        ItemPanelScene::SetUp();
        findManagers();
    }
    void findManagers() {
        db = Database::Instance();
        sm = SM::Instance();
        daily = Daily_Reward::Instance();
        playtime = Playtime::Instance();
        ASSERT_TRUE(db && sm && daily && playtime);
    }
    // Ends the game and starts it again over the same store: what the next start on this device sees.
    void restart() {
        load();
        frames(2);  // the window's rows start a frame after the window
        findManagers();
    }
    void setCash(int n) { db->Cash_Equal(n); }
    // The earn events sent so far, read back from the recorded analytics.
    struct Earn {
        std::string currency;
        int before = 0, after = 0, amount = 0;
        std::string place;
    };
    std::size_t earnCount() const { return analytics->named("earn_virtual_currency").size(); }
    Earn lastEarn() const {
        const auto e = analytics->named("earn_virtual_currency").back();
        using test_support::param;
        return {param(e, "virtual_currency_name"), std::stoi(param(e, "before")), std::stoi(param(e, "after")),
                std::stoi(param(e, "value")), param(e, "where")};
    }
    int questCount(int id) const {
        auto e = Quest::FindInfo(*db, id);
        return e ? e->count : 0;
    }
};

}  // namespace reward_test
