/*
 * Runs a loop that hands the current network time to two checks. Each compares it with a moment
 * saved as text in Database and, once its period is over, changes the state, stamps the new moment
 * and saves. Both read their text through storedMoment, so they share its handling of empty and
 * unreadable values.
 */
#include "game/services/time_check.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "game/data/database.h"
#include "game/data/tables/d_daily_reward.h"
#include "game/services/time_server.h"

int DailyRewardRowCount() {
    int rows = 0;
    D_daily_Reward::ForEachRow([&rows](const D_daily_Reward&) { ++rows; });
    return rows;
}

void TimeCheck::start() { startRoutine(TickLoop()); }

eng::Routine TimeCheck::TickLoop() {
    for (;;) {
        Database* db = app().find<Database>();
        TimeServer* time = app().find<TimeServer>();
        if (db && time) {
            // Read again for the second check: a poll may land in between, and that is fine.
            CheckHalfHour(*db, time->ServerTime());
            CheckNewDay(*db, time->ServerTime());
        } else {
            eng::log::warnOnce("TimeCheck.wiring", "time", "TimeCheck needs Database and TimeServer: nothing resets");
        }
        co_await eng::waitSeconds(1.0f);
    }
}

UtcTime TimeCheck::storedMoment(Database& db, std::string& text, UtcTime now, const char* field) {
    // A first stamp returns now itself, so neither check fires on that pass: a record first
    // stamped at 10:00 gets its first new ranking window after 10:30.
    if (text.empty()) {
        if (!IsKnownTime(now)) return kMinDateTime;
        text = FormatDateText(now);
        db.Save();
        return now;
    }
    if (auto t = ParseDateText(text)) return *t;
    if (!IsKnownTime(now)) return kMinDateTime;
    eng::log::warn("time", "{} '{}' is no date: replaced by the network time", field, text);
    text = FormatDateText(now);
    db.Save();
    return now;
}

bool TimeCheck::FromTheFuture(UtcTime stored, UtcTime now) { return stored > now + kFutureSlack; }

void TimeCheck::CheckHalfHour(Database& db, UtcTime now) {
    lastHourTime = storedMoment(db, db.loginTime_Hour, now, "loginTime_Hour");
    // The new window starts at now, not at the old one's end, so three hours away cause one event,
    // not six.
    if (IsKnownTime(lastHourTime) && IsKnownTime(now) &&
        (lastHourTime + kRankWindow < now || FromTheFuture(lastHourTime, now))) {
        db.rankCheck = false;
        db.loginTime_Hour = FormatDateText(now);
        lastHourTime = now;
        db.Save();
    }
}

void TimeCheck::CheckNewDay(Database& db, UtcTime now) {
    lastDayTime = storedMoment(db, db.loginTime_Day, now, "loginTime_Day");
    // Dates are compared, not elapsed hours: a stamp of 23:59 resets at 00:00.
    if (IsKnownTime(lastDayTime) && IsKnownTime(now) &&
        (UtcDay(lastDayTime) < UtcDay(now) || FromTheFuture(lastDayTime, now))) {
        db.DailyReset(DailyRewardRowCount());
        db.loginTime_Day = FormatDateText(now);
        lastDayTime = now;
        db.Save();
    }
}
