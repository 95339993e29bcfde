#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Why a load or a showing failed. `message` is for the log.
struct AdError {
    int code = 0;
    std::string message;
};

// What the network says the player earned by watching to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

// Settings that apply to every request of the run. Requests from a test device are served test
// advertisements, which a network neither bills nor counts.
struct RequestConfiguration {
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
};

// The six notifications of one rewarded advertisement. A network may call them on a thread of its
// own (a phone network's library does), so a receiver must hand them to the main thread before they
// touch game state. Empty ones are skipped.
struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdReward&)> earnedReward;
    std::function<void()> closed;
};

// One rewarded advertisement: loaded once, shown at most once. A shown one is used up; a fresh one
// takes its place for the next showing.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual const std::string& unitId() const = 0;
    // Answers with `loaded` or `failedToLoad`, never inside the call.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it full-screen: `opening`, then `earnedReward` once it was watched to the end, then
    // `closed`; or `failedToShow` when it cannot be shown (not loaded, another one showing).
    virtual void show() = 0;
};

// What a network that plays its advertisements inside the game's own window asks the game to draw.
// The network keeps the time and decides the reward; the game only draws and passes on the close.
struct AdShowing {
    std::string unitId;
    float length = 0.0f;  // seconds of the advertisement
    float played = 0.0f;  // seconds watched so far
    bool finished() const { return played >= length; }
    float secondsLeft() const { return finished() ? 0.0f : length - played; }
};

class AdScreen {
public:
    virtual ~AdScreen() = default;
    // The advertisement being shown, or null when none is.
    virtual const AdShowing* showing() const = 0;
    // The player closed it: before the end this earns nothing.
    virtual void close() = 0;
};

// A rewarded advertising network. Configure it, initialise it, then create advertisements by unit
// id. Installed as an app service (app.setService<plat::AdvertisingNetwork>); the game runs without
// advertisements when none is installed.
class AdvertisingNetwork {
public:
    virtual ~AdvertisingNetwork() = default;
    // On iPhone, whether the game stands still while a full-screen advertisement covers it.
    virtual void setIosAppPauseOnBackground(bool pause) = 0;
    virtual void setRequestConfiguration(RequestConfiguration config) = 0;
    // `done` is called once the network is ready, possibly on another thread.
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId, RewardedAdEvents events) = 0;
    // A network that draws in the game's interface gives the screen to draw; one with a full-screen
    // view of its own gives none.
    virtual AdScreen* screen() { return nullptr; }
};

}  // namespace plat
