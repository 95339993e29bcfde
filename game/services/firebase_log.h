#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/data/analytics_reports.h"
#include "game/data/singleton.h"

namespace plat {
struct AnalyticsParam;
}
class Database;
class GameManager;

// Reports what the player does to the analytics service (the app's plat::Analytics service; none
// installed, nothing is reported). Starts disabled and sends nothing until the player is signed in:
// GameManager enables it in the first frame with a user id, and enabling copies that id into
// `userId` and hands it to the service. While `userId` is empty every operation does nothing.
//
// Every event starts with "time" (the network time stamp, text) and "playtime" (Database.totalPlaytime,
// minutes, integer), read at the moment of sending; the operation's own values follow in a fixed
// order. Fire-and-forget: nothing waits for or checks the delivery. Main thread only.
class Firebase_Log final : public eng::Component, public Singleton<Firebase_Log>, public AnalyticsReports {
public:
    // The service's own names for its predefined events and parameters.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventEarn = "earn_virtual_currency";
    static constexpr const char* kEventSpend = "spend_virtual_currency";
    static constexpr const char* kParamLevel = "level";
    static constexpr const char* kParamCurrency = "virtual_currency_name";
    static constexpr const char* kParamValue = "value";
    static constexpr const char* kParamItemName = "item_name";

    Firebase_Log();

    void onEnable() override;
    void update() override;

    // Copied from GameManager.uid when the component became enabled; empty until then.
    std::string userId;
    // Where "time" comes from: the network time service's stamp (network time + 9 hours as text).
    // Until one is set every event carries an empty "time", as one sent before the first time poll.
    std::function<std::string()> networkTimestamp;

    // The sign-in event, sent by Database as the player state is created.
    void Login() override;
    // At every level gained, after the rise: carries Database.stat_Lv.
    void LevelUp() override;
    // At every prestige: the prestige count after it.
    void Prestige(int count);
    // One card drawn: the size of its draw (1 or 10) and the card's id.
    void CardRandom(int number, int item);
    // A gain of the game's currency: its name, before, after, the amount and where it came from.
    void EarnVirtualCurrency(std::string_view currency, int before, int after, int value, std::string_view where);
    // A payment: the currency, before, after, the price, what was bought and the screen it was bought on.
    void SpendVirtualCurrency(std::string_view currency, int before, int after, int value, std::string_view itemName,
                              std::string_view where) override;
    // An advertisement reward: its kind, and the cash after it where the reward is cash.
    void AdLog(std::string_view type, int currency);
    void AdLog(std::string_view type);

private:
    void send(std::string_view event, std::vector<plat::AnalyticsParam> own);

    // This object is kept from the title scene on, so both are found when first used: the player
    // state comes with the interface scene.
    FoundAgain<GameManager> manager_;
    FoundAgain<Database> db_;
};
