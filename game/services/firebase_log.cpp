/*
 * Builds analytics events and passes them to the app's analytics service. Each public operation
 * supplies only its own values and goes through send(), which puts the shared values in front and
 * drops the event when there is no user id or no service. The component starts disabled, and
 * onEnable() takes the id that opens send().
 */
#include "game/services/firebase_log.h"

#include <utility>

#include "engine/core/app.h"
#include "game/data/database.h"
#include "game/services/game_manager.h"
#include "platform/analytics/analytics.h"

using plat::AnalyticsParam;

Firebase_Log::Firebase_Log() {
    // Nothing is reported before sign-in: GameManager switches this on once a user id exists.
    setEnabled(false);
}

void Firebase_Log::onEnable() {
    if (!userId.empty()) return;  // the user is set once, when analytics starts
    const GameManager* manager = manager_.get();
    // Enabling without an id leaves userId empty, so send() stays closed and a later enable tries
    // again.
    if (!manager || manager->uid.empty()) return;
    userId = manager->uid;
    if (plat::Analytics* service = app().findService<plat::Analytics>()) service->setUserId(userId);
}

void Firebase_Log::update() {
    if (plat::Analytics* service = app().findService<plat::Analytics>()) service->update();
}

void Firebase_Log::send(std::string_view event, std::vector<AnalyticsParam> own) {
    // The gate is the id, not the enabled state: a direct call reaches a disabled component just
    // the same.
    if (userId.empty()) return;
    plat::Analytics* service = app().findService<plat::Analytics>();
    if (!service) return;
    const Database* db = db_.get();
    std::vector<AnalyticsParam> params;
    params.reserve(own.size() + 2);
    params.push_back(AnalyticsParam::text("time", networkTimestamp ? networkTimestamp() : std::string()));
    // An event sent before the player state exists carries 0 here and is not dropped.
    params.push_back(AnalyticsParam::integer("playtime", db ? db->totalPlaytime : 0));
    for (AnalyticsParam& p : own) params.push_back(std::move(p));
    service->logEvent(event, params);
}

void Firebase_Log::Login() { send(kEventLogin, {}); }

void Firebase_Log::LevelUp() {
    const Database* db = db_.get();
    // At level 12 the service receives time, playtime and level = 12, in that order.
    send(kEventLevelUp, {AnalyticsParam::integer(kParamLevel, db ? db->stat_Lv : 0)});
}

void Firebase_Log::Prestige(int count) { send("prestige", {AnalyticsParam::integer("count", count)}); }

void Firebase_Log::CardRandom(int number, int item) {
    send("card_random", {AnalyticsParam::integer("number", number), AnalyticsParam::integer("item", item)});
}

void Firebase_Log::EarnVirtualCurrency(std::string_view currency, int before, int after, int value,
                                       std::string_view where) {
    // The numbers are sent as given and value is not worked out from the other two: a gain of 50
    // on top of 100 is passed as before 100, after 150, value 50.
    send(kEventEarn, {AnalyticsParam::text(kParamCurrency, std::string(currency)),
                      AnalyticsParam::integer("before", before), AnalyticsParam::integer("after", after),
                      AnalyticsParam::integer(kParamValue, value), AnalyticsParam::text("where", std::string(where))});
}

void Firebase_Log::SpendVirtualCurrency(std::string_view currency, int before, int after, int value,
                                        std::string_view itemName, std::string_view where) {
    send(kEventSpend,
         {AnalyticsParam::text(kParamCurrency, std::string(currency)), AnalyticsParam::integer("before", before),
          AnalyticsParam::integer("after", after), AnalyticsParam::integer(kParamValue, value),
          AnalyticsParam::text(kParamItemName, std::string(itemName)),
          AnalyticsParam::text("where", std::string(where))});
}

void Firebase_Log::AdLog(std::string_view type, int currency) {
    send("ad", {AnalyticsParam::text("type", std::string(type)), AnalyticsParam::integer("currency", currency)});
}

// Same event name as the overload above, but the currency parameter is left out, not sent as 0.
void Firebase_Log::AdLog(std::string_view type) { send("ad", {AnalyticsParam::text("type", std::string(type))}); }
