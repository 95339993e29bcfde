#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/advertising.h"
#include "platform/scripted_services.h"

namespace eng {
class MainThreadQueue;
}

namespace plat {

class ScriptedAdvertisingNetwork;

// A rewarded advertisement of the scripted network. Its load and show answer as the network's cues
// say; what happens while it is shown is the test's to play: earn(), close() and watchToEnd() call
// the notifications at once, on the calling thread, as a phone network's library calls them from
// its own threads.
class ScriptedRewardedAd final : public RewardedAd {
public:
    ScriptedRewardedAd(ScriptedAdvertisingNetwork& network, std::string unitId, RewardedAdEvents events)
        : network_(network), unitId_(std::move(unitId)), events_(std::move(events)) {}

    const std::string& unitId() const override { return unitId_; }
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    void earn(AdReward reward = {"reward", 1});
    void close();
    void watchToEnd() { earn(), close(); }
    // Any notification, directly, for tests of odd orders (a reward after the closing, twice...).
    const RewardedAdEvents& events() const { return events_; }

    bool loadCalled = false;
    AdRequest request;  // of the load
    bool shown = false;

private:
    ScriptedAdvertisingNetwork& network_;
    std::string unitId_;
    RewardedAdEvents events_;
    bool loaded_ = false;
};

// Cues (see CueBook), by operation: "initialize" (Answer: ready in the next drain; Never: never
// ready), "load" (Answer: loaded in the next drain; Delay: later; Fail: failed to load; Never: no
// answer) and "show" (Answer: opening in the next drain; Fail: failed to show).
class ScriptedAdvertisingNetwork final : public AdvertisingNetwork {
public:
    explicit ScriptedAdvertisingNetwork(eng::MainThreadQueue& queue) : queue_(queue) {}

    void setIosAppPauseOnBackground(bool pause) override;
    void setRequestConfiguration(RequestConfiguration config) override;
    void initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId, RewardedAdEvents events) override;

    // The last advertisement created for `unitId`, or null.
    ScriptedRewardedAd* latest(const std::string& unitId) const;
    // Advertisements created so far, for `unitId` (every one when empty).
    int created(const std::string& unitId = {}) const;

    CueBook cues;  // calls are recorded as "initialize", "create UNIT", "load UNIT", "show UNIT"
    bool pauseOnIos = false;
    RequestConfiguration config;
    std::vector<std::shared_ptr<ScriptedRewardedAd>> ads;

private:
    friend class ScriptedRewardedAd;
    eng::MainThreadQueue& queue_;
};

}  // namespace plat
