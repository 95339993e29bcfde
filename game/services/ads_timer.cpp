/*
 * Works out each frame how much of a slot's cool-down is left and writes it on the button's cover.
 * The update first refreshes `remaining` from the stored record and network time, then subtracts
 * the seconds a routine has counted since that value last changed. Enabling the component starts
 * that count afresh.
 */
#include "game/services/ads_timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/services/ad_cool_down.h"
#include "game/services/time_server.h"

std::string Ads_Timer::RemainingText(double leftSeconds) {
    // The negated test sends NaN to "Loading" as well as zero and negative values.
    if (!(leftSeconds > 0.0)) return "Loading";
    const auto whole = static_cast<long long>(std::floor(leftSeconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void Ads_Timer::awake() { db_ = HandleOf(app().find<Database>()); }

void Ads_Timer::onEnable() { RestartCount(); }

void Ads_Timer::update() {
    RefreshCoolDown();
    ShowRemainingTime(timeLeftText);
}

void Ads_Timer::RefreshCoolDown() {
    Database* db = db_.get();
    TimeServer* time = app().find<TimeServer>();
    const UtcTime now = time ? time->ServerTime() : kMinDateTime;
    // Without a record or a known time the button stays covered, and `remaining` keeps its last
    // value, so the label goes on counting from it.
    if (!db || !IsKnownTime(now)) {
        if (panel) panel->setActive(true);
        return;
    }
    const AdCoolDown c = RefreshAdCoolDown(*db, adNum, coolTime, now);
    switch (c.state) {
        case AdCoolDown::State::Cooling:
            if (panel) panel->setActive(true);
            [[fallthrough]];
        case AdCoolDown::State::Expired:  // the cover goes in the next frame, with the record gone
            watchedAt = c.watchedAt;
            break;
        case AdCoolDown::State::Free:
            if (panel) panel->setActive(false);
            break;
        case AdCoolDown::State::Unknown: break;
    }
    remaining = std::chrono::duration_cast<std::chrono::seconds>(watchedAt + std::chrono::minutes(coolTime) - now);
}

void Ads_Timer::ShowRemainingTime(eng::Label* label) {
    // The counter restarts in the frame of a change and once more in the frame after it.
    if (remaining == lastRemaining && remainingChanged) {
        remainingChanged = false;
        RestartCount();
    } else if (remaining != lastRemaining) {
        remainingChanged = true;
        lastRemaining = remaining;
        RestartCount();
    }
    // With 600 seconds remaining and three counted, 597 are left and the label reads "09:57".
    const double left = double(remaining.count()) - double(secondsSinceChange);
    if (label) label->setText(RemainingText(left));
}

void Ads_Timer::RestartCount() {
    // The old routine must stop first, or two would raise the same counter and the label would run
    // at double speed.
    if (counter_) stopRoutine(counter_);
    secondsSinceChange = 0;
    counter_ = startRoutine(CountSeconds());
}

eng::Routine Ads_Timer::CountSeconds() {
    for (;;) {
        co_await eng::waitSeconds(1.0f);
        ++secondsSinceChange;
    }
}
