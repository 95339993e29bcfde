/*
 * Plays an advertising network from a script: each operation is recorded in the cue book, and for
 * initialize, load and show the next cue picks the outcome. Those outcomes go through the
 * main-thread queue, so no notification runs inside the call that caused it. Earning and closing
 * skip the queue and notify at once.
 */
#include "platform/scripted_advertising.h"

#include "engine/dispatch/main_thread_queue.h"

namespace plat {

void ScriptedRewardedAd::load(const AdRequest& r) {
    loadCalled = true;
    request = r;
    network_.cues.record("load " + unitId_);
    const Cue cue = network_.cues.next("load");
    eng::MainThreadQueue& queue = network_.queue_;
    switch (cue.kind) {
        case Cue::Kind::Answer:
        case Cue::Kind::Delay:
            // A plain answer passes 1 and a Delay of 3 frames passes 4, so a delay of 0 equals a
            // plain answer.
            scripted_detail::relay<Completion>(
                queue, cue.kind == Cue::Kind::Delay ? cue.frames + 1 : 1,
                [this](const Completion&) {
                    // Set only when the answer arrives, so a show() before that still counts as
                    // not loaded.
                    loaded_ = true;
                    if (events_.loaded) events_.loaded();
                },
                Completion::success());
            return;
        case Cue::Kind::Fail:
        case Cue::Kind::Cancel:
            queue.post([this] {
                if (events_.failedToLoad) events_.failedToLoad({3, "scripted: no fill"});
            });
            return;
        case Cue::Kind::Never: return;
    }
}

void ScriptedRewardedAd::show() {
    network_.cues.record("show " + unitId_);
    const Cue cue = network_.cues.next("show");
    if (!loaded_ || cue.kind == Cue::Kind::Fail) {
        // `loaded_` is copied at the call, so a load that completes before the queue runs can't
        // change the reported reason.
        network_.queue_.post([this, loaded = loaded_] {
            if (events_.failedToShow)
                events_.failedToShow({loaded ? 4 : 2, loaded ? "scripted failure" : "not loaded"});
        });
        return;
    }
    // One load pays for one showing; a second show() fails until another load has answered.
    loaded_ = false;
    shown = true;
    network_.queue_.post([this] {
        if (events_.opening) events_.opening();
    });
}

void ScriptedRewardedAd::earn(AdReward reward) {
    if (events_.earnedReward) events_.earnedReward(reward);
}

void ScriptedRewardedAd::close() {
    if (events_.closed) events_.closed();
}

void ScriptedAdvertisingNetwork::setIosAppPauseOnBackground(bool pause) {
    cues.record("pauseOnIos");
    pauseOnIos = pause;
}

void ScriptedAdvertisingNetwork::setRequestConfiguration(RequestConfiguration c) {
    cues.record("configure");
    config = std::move(c);
}

void ScriptedAdvertisingNetwork::initialize(std::function<void()> done) {
    cues.record("initialize");
    // With Never, `done` is dropped without being called.
    if (cues.next("initialize").kind == Cue::Kind::Never) return;
    queue_.post(std::move(done));
}

std::shared_ptr<RewardedAd> ScriptedAdvertisingNetwork::createRewardedAd(const std::string& unitId,
                                                                         RewardedAdEvents events) {
    cues.record("create " + unitId);
    auto ad = std::make_shared<ScriptedRewardedAd>(*this, unitId, std::move(events));
    // The network shares ownership, which keeps the ad alive for queued callbacks that hold a bare
    // `this`, even after the caller lets go.
    ads.push_back(ad);
    return ad;
}

ScriptedRewardedAd* ScriptedAdvertisingNetwork::latest(const std::string& unitId) const {
    // Searches from the newest; the pointer returned is still owned by `ads`.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->unitId() == unitId) return it->get();
    return nullptr;
}

int ScriptedAdvertisingNetwork::created(const std::string& unitId) const {
    int n = 0;
    // The comparison adds 0 or 1: after ads for a, b and a, "a" counts 2 and an empty id 3.
    for (const auto& ad : ads) n += unitId.empty() || ad->unitId() == unitId;
    return n;
}

}  // namespace plat
