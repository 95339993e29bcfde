#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/advertising.h"

namespace eng {
class App;
class MainThreadQueue;
}  // namespace eng

namespace plat {

struct LocalAdSettings {
    float loadSeconds = 2.0f;  // from load() to `loaded`
    float adSeconds = 15.0f;   // the length of every advertisement
};

// The advertising network of this desktop: every unit id but an empty one fills, after
// `loadSeconds`, with an advertisement of `adSeconds` that the game draws over its interface from
// screen(). The network keeps the time (advance(), real seconds, once per frame): watched to the
// end, it reports the reward; closed earlier, it reports only the closing. Every notification goes
// through the main-thread queue, so none ever runs inside a call, and a headless run replays the
// same way with the same frames.
class LocalAdvertisingNetwork final : public AdvertisingNetwork,
                                      public AdScreen,
                                      public std::enable_shared_from_this<LocalAdvertisingNetwork> {
public:
    static constexpr int kNoUnitId = 1;
    static constexpr int kNotLoaded = 2;
    static constexpr int kAnotherShowing = 3;

    LocalAdvertisingNetwork(eng::MainThreadQueue& queue, LocalAdSettings settings = {});

    void setIosAppPauseOnBackground(bool pause) override { pauseOnIos_ = pause; }
    void setRequestConfiguration(RequestConfiguration config) override { config_ = std::move(config); }
    void initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId, RewardedAdEvents events) override;
    AdScreen* screen() override { return this; }

    const AdShowing* showing() const override { return showing_ ? &showing_->state : nullptr; }
    void close() override;

    // Moves the network's clock on: loads finish, the advertisement being shown plays. Main thread.
    void advance(float realSeconds);

    // A desktop has no app to pause behind the overlay: the wish is only kept.
    bool pausesOnIos() const { return pauseOnIos_; }
    const RequestConfiguration& requestConfiguration() const { return config_; }
    const LocalAdSettings& settings() const { return settings_; }

private:
    class Ad;
    friend class Ad;
    struct Showing {
        std::shared_ptr<Ad> ad;
        AdShowing state;
        bool rewarded = false;
    };

    void startLoad(const std::shared_ptr<Ad>& ad);
    void startShow(const std::shared_ptr<Ad>& ad);
    void post(std::function<void()> fn);

    eng::MainThreadQueue& queue_;
    LocalAdSettings settings_;
    RequestConfiguration config_;
    bool pauseOnIos_ = false;
    std::vector<std::weak_ptr<Ad>> loading_;
    std::optional<Showing> showing_;
};

// Installs a local network as the app's advertising network, its clock moved on by the real time of
// every frame. Returns it, for a caller that wants to look at it.
std::shared_ptr<LocalAdvertisingNetwork> InstallLocalAdvertising(eng::App& app, LocalAdSettings settings = {});

}  // namespace plat
