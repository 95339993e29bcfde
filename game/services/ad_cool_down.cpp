/*
 * Judges one slot's cool-down from its first stored record, and deletes that record and saves at
 * once when the time has run out.
 */
#include "game/services/ad_cool_down.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/database.h"

AdCoolDown RefreshAdCoolDown(Database& db, int slot, int coolMinutes, UtcTime now) {
    AdCoolDown c;
    if (!IsKnownTime(now)) return c;
    auto it = std::find_if(db.ad_Time.begin(), db.ad_Time.end(), [slot](const auto& r) { return r && r->num == slot; });
    if (it == db.ad_Time.end()) {
        c.state = AdCoolDown::State::Free;
        return c;
    }
    // An unreadable time leaves watchedAt at kMinDateTime, so the record expires below.
    if (auto t = ParseDateText((*it)->time)) {
        c.watchedAt = *t;
    } else {
        eng::log::warnOnce("ads/bad-time", "ads", "an advertisement record's time '{}' is no date: its cool-down ends",
                           (*it)->time);
    }
    // Watched at 12:00 with 30 minutes, the slot is still Cooling at 12:30:00 and Expired at
    // 12:30:01.
    const UtcTime end = c.watchedAt + std::chrono::minutes(coolMinutes);
    c.remaining = end - now;
    if (end < now) {
        db.ad_Time.erase(it);
        db.Save();
        c.state = AdCoolDown::State::Expired;
    } else {
        c.state = AdCoolDown::State::Cooling;
    }
    return c;
}
