#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "platform/advertising.h"
#include "platform/platform_kind.h"

namespace eng {
class KeyValueStore;
}

// What the advertisements are asked for with. Every value is a setting: the defaults below, replaced
// by what the settings store holds under the keys.
struct AdSettings {
    static constexpr const char* kTestKey = "ad_test";                      // 1: test mode
    static constexpr const char* kAndroidUnitsKey = "ad_unit_ids_android";  // two ids, comma or blank apart
    static constexpr const char* kIphoneUnitsKey = "ad_unit_ids_iphone";
    static constexpr const char* kTestDeviceKey = "ad_test_device";  // 32 uppercase hex digits

    bool adTest = false;
    // The game's own rewarded units: slot 0 (cash) and slot 1 (speed).
    std::array<std::string, 2> androidUnitIds{"vellumcairn-android-rewarded-cash",
                                              "vellumcairn-android-rewarded-speed"};
    std::array<std::string, 2> iphoneUnitIds{"vellumcairn-iphone-rewarded-cash", "vellumcairn-iphone-rewarded-speed"};
    // The network's public test units, served in test mode in every slot.
    std::string androidTestUnitId = "test-android-rewarded";
    std::string iphoneTestUnitId = "test-iphone-rewarded";
    // The network's keyword that marks a request as a test.
    std::string testKeyword = "vellumcairn-test";
    // The developer's own device, served test advertisements.
    std::string testDeviceId = "5F3A9C1E7B2D4806A1C3E5F7092B4D6E";

    static AdSettings Read(const eng::KeyValueStore* store);
    // The unit id of each slot on `platform`. Outside test mode slot 2 has none.
    std::array<std::string, 3> UnitIds(plat::PlatformKind platform) const;
};

// True for 32 uppercase hexadecimal digits, the form of a device id.
bool IsTestDeviceId(const std::string& id);

// A public event without arguments. Listeners run in the order they were added.
struct AdEvent {
    std::vector<std::function<void()>> listeners;
    void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    void Invoke() const {
        for (const auto& fn : listeners)
            if (fn) fn();
    }
};

class Database;
class Firebase_Log;
class SM;

// Rewarded advertisements behind three buttons. Slot 0 pays 5 cash, slot 1 speeds the character up
// for its cool-down, slot 2 counts only what every watched advertisement counts: one quest event
// (an advertisement watched) and a save. Slots 0 and 1 then cool down for `coolTime` minutes of
// network time, kept in Database.ad_Time so that a restart keeps them.
//
// One advertisement is kept loaded per slot; after each showing a fresh one replaces it, and a load
// that fails is tried again after kFirstRetry seconds of real time, doubling up to kLongestRetry.
// The network may report from its own threads: every notification is handed to the main-thread
// queue before it reaches anything here.
//
// Each frame it keeps the cool-downs of slots 0 and 1 right whether or not their buttons are shown:
// expired records go (and the record is saved), and slot 1's speed buffs in Status follow its record.
// Needs the app's plat::AdvertisingNetwork for advertisements (none: the buttons do nothing).
class Ads final : public eng::Component, public Singleton<Ads> {
public:
    static constexpr int kSlots = 3;
    static constexpr int kCashReward = 5;
    static constexpr int kSpeedBuff = 100;
    static constexpr float kFirstRetry = 10.0f;
    static constexpr float kLongestRetry = 300.0f;

    std::array<std::shared_ptr<plat::RewardedAd>, kSlots> rewardedAds;
    AdEvent OnAdLoadedEvent;
    AdEvent OnAdFailedToLoadEvent;
    AdEvent OnAdOpeningEvent;
    AdEvent OnAdFailedToShowEvent;
    AdEvent OnUserEarnedRewardEvent;
    AdEvent OnAdClosedEvent;
    std::array<std::string, kSlots> rewardedAdUnitIds;
    bool adTest = false;  // from the settings at creation; may be changed before start
    int cashBeforeReward = 0;

    AdSettings settings;                          // read at creation; may be changed before start
    std::array<int, kSlots> coolTime{10, 30, 0};  // minutes; slot 2 keeps no record

    void awake() override;
    void start() override;
    void update() override;

    // Handler of the advertisement buttons.
    void RewardedAdClick(int slot);
    // Shows the slot's advertisement when it has finished loading; otherwise nothing for the player.
    void ShowRewardedAd(int slot);
    void CreateAndLoadRewardedAd(int slot);
    void LoadAllRewardedAds();
    plat::AdRequest BuildAdRequest() const;
    // Pays the slot's reward; runs once per watched advertisement.
    void GrantAdReward(int slot);
    // Slot 1's three speed buffs in Status: kSpeedBuff when on, 0 when off.
    void SetSpeedBuff(bool on);

    // The wait before the next load after `failures` failed loads in a row (1 or more).
    static float RetryDelay(int failures);
    int loadFailures(int slot) const { return valid(slot) ? failures_[std::size_t(slot)] : 0; }

private:
    static bool valid(int slot) { return slot >= 0 && slot < kSlots; }
    plat::AdvertisingNetwork* network();
    plat::PlatformKind platform() const;
    plat::RewardedAdEvents eventsFor(int slot, std::uint64_t serial);
    bool current(int slot, std::uint64_t serial) const { return serial_[std::size_t(slot)] == serial; }
    void OnLoaded(int slot, std::uint64_t serial);
    void OnFailedToLoad(int slot, std::uint64_t serial, const plat::AdError& error);
    void OnFailedToShow(int slot, std::uint64_t serial, const plat::AdError& error);
    void OnEarnedReward(int slot, std::uint64_t serial);
    void OnClosed(int slot, std::uint64_t serial);
    void AppendRecord(int slot);
    eng::Routine RetryLoad(int slot, std::uint64_t serial, float seconds);

    std::uint64_t nextSerial_ = 0;
    std::array<std::uint64_t, kSlots> serial_{};   // of the slot's current advertisement
    std::array<std::uint64_t, kSlots> granted_{};  // the last advertisement whose reward was paid
    std::array<int, kSlots> failures_{};
    std::array<eng::RoutineId, kSlots> retry_{};
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
    eng::Handle<Firebase_Log> log_;
};
