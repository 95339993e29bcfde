/*
 * Plays rewarded advertisements on timers instead of fetching any. Each advertisement passes its
 * load() and show() on to the network, which owns the clock and the single place on screen.
 * advance(), called every late frame, counts loads down and moves the shown advertisement on, and
 * the game's callbacks are posted to the main-thread queue. Advertisement and network refer to
 * each other weakly, except that the one being shown is kept alive until close().
 */
#include "platform/local_advertising.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/dispatch/main_thread_queue.h"

namespace plat {

// The state only moves forward, so one object serves one load and one successful show. A second
// load() is ignored without notice, and once the network is gone both calls do nothing.
class LocalAdvertisingNetwork::Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
public:
    enum class State { New, Loading, Loaded, Failed, Used };

    Ad(std::weak_ptr<LocalAdvertisingNetwork> network, std::string unitId, RewardedAdEvents events)
        : network_(std::move(network)), unitId_(std::move(unitId)), events(std::move(events)) {}

    const std::string& unitId() const override { return unitId_; }
    void load(const AdRequest&) override {
        if (auto n = network_.lock(); n && state == State::New) n->startLoad(shared_from_this());
    }
    bool isLoaded() const override { return state == State::Loaded; }
    void show() override {
        if (auto n = network_.lock()) n->startShow(shared_from_this());
    }

    std::weak_ptr<LocalAdvertisingNetwork> network_;
    std::string unitId_;
    RewardedAdEvents events;
    State state = State::New;
    // Real seconds still to wait; it has a meaning only in the Loading state.
    float loadLeft = 0.0f;
};

LocalAdvertisingNetwork::LocalAdvertisingNetwork(eng::MainThreadQueue& queue, LocalAdSettings settings)
    : queue_(queue), settings_(settings) {}

void LocalAdvertisingNetwork::post(std::function<void()> fn) {
    // A callback the game left unset is dropped here, so callers need not test for it.
    if (fn) queue_.post(std::move(fn));
}

void LocalAdvertisingNetwork::initialize(std::function<void()> done) { post(std::move(done)); }

std::shared_ptr<RewardedAd> LocalAdvertisingNetwork::createRewardedAd(const std::string& unitId,
                                                                      RewardedAdEvents events) {
    // weak_from_this() gives an empty pointer unless a shared_ptr owns the network, and load() and
    // show() would then do nothing.
    return std::make_shared<Ad>(weak_from_this(), unitId, std::move(events));
}

void LocalAdvertisingNetwork::startLoad(const std::shared_ptr<Ad>& ad) {
    if (ad->unitId().empty()) {
        ad->state = Ad::State::Failed;
        // The callback is copied into the job, so the notice arrives even if the game has let go
        // of the advertisement.
        if (auto fail = ad->events.failedToLoad) post([fail] { fail({kNoUnitId, "no ad unit id"}); });
        return;
    }
    ad->state = Ad::State::Loading;
    ad->loadLeft = settings_.loadSeconds;
    loading_.push_back(ad);
}

void LocalAdvertisingNetwork::startShow(const std::shared_ptr<Ad>& ad) {
    AdError why;
    if (ad->state != Ad::State::Loaded) why = {kNotLoaded, "the advertisement is not loaded"};
    else if (showing_) why = {kAnotherShowing, "another advertisement is showing"};
    // The network's own codes start at 1, so 0 means no refusal. A refusal leaves the state alone:
    // an advertisement turned down because another is showing stays loaded for a later try.
    if (why.code != 0) {
        if (auto fail = ad->events.failedToShow) post([fail, why] { fail(why); });
        return;
    }
    ad->state = Ad::State::Used;
    showing_ = Showing{ad, AdShowing{ad->unitId(), settings_.adSeconds, 0.0f}};
    post(ad->events.opening);
}

void LocalAdvertisingNetwork::close() {
    if (!showing_) return;
    // Copied out first, as the reset may destroy the last owner of the advertisement.
    std::function<void()> closed = showing_->ad->events.closed;
    showing_.reset();
    post(std::move(closed));
}

void LocalAdvertisingNetwork::advance(float realSeconds) {
    const float dt = std::max(realSeconds, 0.0f);
    std::vector<std::shared_ptr<Ad>> done;
    // Drops entries whose advertisement is gone or has finished loading. With loadSeconds at 2 and
    // frames of 0.5 s, the fourth call reaches 0 and finishes the load.
    std::erase_if(loading_, [&](const std::weak_ptr<Ad>& w) {
        auto ad = w.lock();
        if (!ad || ad->state != Ad::State::Loading) return true;
        ad->loadLeft -= dt;
        if (ad->loadLeft > 0.0f) return false;
        done.push_back(ad);
        return true;
    });
    // Ready from the moment its notice arrives, as a phone network's advertisement is.
    for (auto& ad : done)
        post([weak = std::weak_ptr<Ad>(ad)] {
            // The game may have dropped the advertisement since the job was posted; it then hears
            // nothing.
            auto a = weak.lock();
            if (!a || a->state != Ad::State::Loading) return;
            a->state = Ad::State::Loaded;
            if (a->events.loaded) a->events.loaded();
        });
    if (showing_) {
        showing_->state.played = std::min(showing_->state.played + dt, showing_->state.length);
        // A finished advertisement stays on screen until close(), so the flag keeps later frames
        // from granting the reward again.
        if (showing_->state.finished() && !showing_->rewarded) {
            showing_->rewarded = true;
            if (auto earned = showing_->ad->events.earnedReward) post([earned] { earned({"reward", 1}); });
        }
    }
}

std::shared_ptr<LocalAdvertisingNetwork> InstallLocalAdvertising(eng::App& app, LocalAdSettings settings) {
    auto network = std::make_shared<LocalAdvertisingNetwork>(app.mainThread(), settings);
    app.setService<AdvertisingNetwork>(network);
    // The weak pointer keeps this hook from prolonging the network's life. Unscaled time lets
    // advertisements run on while the game's time is slowed or paused.
    app.onPhase(eng::Phase::LateFrame, [&app, weak = std::weak_ptr<LocalAdvertisingNetwork>(network)] {
        if (auto n = weak.lock()) n->advance(app.time().unscaledDeltaTime);
    });
    return network;
}

}  // namespace plat
