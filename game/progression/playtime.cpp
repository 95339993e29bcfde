/*
 * Counts played minutes in two routines that tick once a second, and lights a badge while a
 * reached reward is unclaimed. The routines are started once in start and write their minutes to
 * the Database, saving after each full one; update reads today's minutes from there for the badge.
 * None of this depends on the window being open.
 */
#include "game/progression/playtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/tables/d_playtime.h"
#include "game/progression/playtime_list.h"

Playtime::Playtime(std::vector<PlaytimeTable> rows) : playtimeDB(std::move(rows)), rowsGiven_(true) {}

void Playtime::awake() {
    db_ = HandleOf(Database::Instance());
    if (rowsGiven_) return;
    playtimeDB.clear();
    D_playtime::ForEachRow([this](const D_playtime& row) { AddPlaytimeTable(row); });
}

void Playtime::AddPlaytimeTable(const D_playtime& row) {
    playtimeDB.emplace_back(row.GetId(), row.GetRequire(), row.GetQuantity());
}

void Playtime::start() {
    // The list gets one entry per table row even when no template or parent is set; the entries
    // then stay null, so the indexes still match playtimeDB.
    playtimeRows.assign(playtimeDB.size(), nullptr);
    if (content && playtimeList)
        for (std::size_t i = 0; i < playtimeDB.size(); ++i) {
            auto& row = app().instantiate(playtimeList, *content);
            if (auto* view = row.get<PlaytimeList>()) view->db = playtimeDB[i];
            playtimeRows[i] = &row;
        }
    startRoutine(TotalPlaytimeTimer());
    startRoutine(DailyPlaytimeTimer());
}

eng::Routine Playtime::TotalPlaytimeTimer() {
    for (;;) {
        // The database is looked up again on every tick; while there is none, the tick is not
        // counted but the routine goes on.
        if (Database* db = db_.get()) {
            totalSecond += 1.0f;
            // Sixty ticks make a minute. Saving here and not on each tick limits this routine to
            // one save per minute.
            if (totalSecond >= float(kSecondsPerMinute)) {
                totalSecond = 0.0f;
                ++db->totalPlaytime;
                db->Save();
            }
        }
        co_await eng::waitSeconds(kTickSeconds);
    }
}

eng::Routine Playtime::DailyPlaytimeTimer() {
    for (;;) {
        if (Database* db = db_.get()) {
            // At the cap the count stands still until the daily reset; the total goes on.
            if (db->playtime < kDailyCap) {
                dailySecond += 1.0f;
                if (dailySecond >= float(kSecondsPerMinute)) {
                    dailySecond = 0.0f;
                    ++db->playtime;
                    db->Save();
                }
            }
            // The label is set before the wait and also at the cap, so it has text from the first
            // pass and keeps showing 24:00 once counting has stopped.
            if (timer) timer->setText(TimerText(db->playtime));
        }
        co_await eng::waitSeconds(kTickSeconds);
    }
}

std::string Playtime::TimerText(int playtime) {
    // 1439 minutes give 23 and 59; from 1440 on the result is fixed at 24 and 0.
    const int h = playtime < kDailyCap ? playtime / 60 : 24;
    const int m = playtime < kDailyCap ? playtime % 60 : 0;
    return fmt::format("{} {:02}:{:02}", LocalizedTerms::Playtime::playtime_Time(), h, m);
}

void Playtime::update() {
    if (const Database* db = db_.get()) RefreshRedDot(red, playtimeDB, db->playtime, db->playtimeClear);
}

bool Playtime::Claimed(const std::vector<int>& playtimeClear, int id) {
    return std::find(playtimeClear.begin(), playtimeClear.end(), id) != playtimeClear.end();
}

void Playtime::RefreshRedDot(eng::GameObject* red, const std::vector<PlaytimeTable>& rows, int playtime,
                             const std::vector<int>& playtimeClear) {
    if (!red || rows.empty()) return;
    bool waiting = false;
    // One reached and unclaimed row is enough. With requirements of 10 and 30, 20 minutes played
    // and the first row claimed, the badge is off until minute 30.
    for (const PlaytimeTable& t : rows)
        if (t.require <= playtime && !Claimed(playtimeClear, t.id)) {
            waiting = true;
            break;
        }
    if (red->activeSelf() != waiting) red->setActive(waiting);
}

void Playtime::Open() {
    if (canvas) canvas->setEnabled(true);
}

void Playtime::Close() {
    if (canvas) canvas->setEnabled(false);
}

// Without a canvas the window counts as closed, and Open and Close have no effect.
bool Playtime::isOpen() const { return canvas && canvas->enabled(); }
