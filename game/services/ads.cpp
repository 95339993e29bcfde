/*
 * Keeps one rewarded advertisement per slot loaded, shows it on request and pays for it when the
 * network reports the reward earned. Awake reads the settings, start configures the network, and
 * its initialization callback loads the slots; closing an advertisement or failing to load it
 * leads to a new one. Each advertisement carries a serial number, by which the handlers tell a
 * report on the slot's present advertisement from one on a replaced one. Paying writes a record
 * into Database.ad_Time, and update derives the cool-downs and the speed buff from those records
 * every frame.
 */
#include "game/services/ads.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/date_text.h"
#include "game/data/debug_log.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/services/ad_cool_down.h"
#include "game/services/firebase_log.h"
#include "game/services/reward_claim.h"
#include "game/services/time_server.h"
#include "platform/online_services.h"

namespace {

// Up to two ids from a setting, separated by commas or blanks; the defaults where it names fewer.
void readUnitIds(const eng::KeyValueStore& store, const char* key, std::array<std::string, 2>& ids) {
    // "a, b" replaces both ids, "a" alone leaves the second default in place, and a third id is
    // ignored.
    std::string text = store.getString(key, "");
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    std::string id;
    for (std::size_t i = 0; i < ids.size() && in >> id; ++i) ids[i] = id;
}

}  // namespace

AdSettings AdSettings::Read(const eng::KeyValueStore* store) {
    AdSettings s;
    if (!store) return s;
    s.adTest = store->getInt(kTestKey, 0) != 0;
    readUnitIds(*store, kAndroidUnitsKey, s.androidUnitIds);
    readUnitIds(*store, kIphoneUnitsKey, s.iphoneUnitIds);
    s.testDeviceId = store->getString(kTestDeviceKey, s.testDeviceId);
    return s;
}

// Outside test mode the third slot gets an empty id on the phones, which CreateAndLoadRewardedAd
// takes as a slot with nothing to offer. In test mode all three slots share the platform's test
// unit.
std::array<std::string, 3> AdSettings::UnitIds(plat::PlatformKind platform) const {
    switch (platform) {
        case plat::PlatformKind::Android:
            if (adTest) return {androidTestUnitId, androidTestUnitId, androidTestUnitId};
            return {androidUnitIds[0], androidUnitIds[1], ""};
        case plat::PlatformKind::IPhone:
            if (adTest) return {iphoneTestUnitId, iphoneTestUnitId, iphoneTestUnitId};
            return {iphoneUnitIds[0], iphoneUnitIds[1], ""};
        case plat::PlatformKind::Editor: return {"unused", "unused", "unused"};
    }
    return {"unexpected_platform", "unexpected_platform", "unexpected_platform"};
}

bool IsTestDeviceId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The first failure waits kFirstRetry, the second twice that, the third four times, up to
// kLongestRetry. The loop stops at the cap, so a long run of failures neither loops on nor
// overflows the delay.
float Ads::RetryDelay(int failures) {
    float delay = kFirstRetry;
    for (int i = 1; i < failures && delay < kLongestRetry; ++i) delay *= 2.0f;
    return std::min(delay, kLongestRetry);
}

plat::AdvertisingNetwork* Ads::network() {
    plat::AdvertisingNetwork* n = app().findService<plat::AdvertisingNetwork>();
    if (!n)
        eng::log::warnOnce("ads/no-network", "ads", "no advertising network installed: the advertisements stay empty");
    return n;
}

plat::PlatformKind Ads::platform() const {
    const plat::OnlineServices* s = app().findService<plat::OnlineServices>();
    // Without online services the Android unit ids are used.
    return s ? s->platform : plat::PlatformKind::Android;
}

void Ads::awake() {
    db_ = HandleOf(app().find<Database>());
    sm_ = HandleOf(SM::Instance());
    log_ = HandleOf(Firebase_Log::Instance());
    settings = AdSettings::Read(app().findService<eng::KeyValueStore>());
    adTest = settings.adTest;
    if (platform() == plat::PlatformKind::Editor && adTest) DebugLog::Log("SystemManager : Ad Test ON");
}

void Ads::start() {
    plat::AdvertisingNetwork* net = network();
    if (!net) return;
    net->setIosAppPauseOnBackground(true);
    std::vector<std::string> devices{"SIMULATOR"};
    if (IsTestDeviceId(settings.testDeviceId)) devices.push_back(settings.testDeviceId);
    else eng::log::warn("ads", "the test device id is not 32 uppercase hexadecimal digits: left out");
    // The component's own adTest decides, not the stored setting, so a value changed after awake
    // still counts here.
    AdSettings chosen = settings;
    chosen.adTest = adTest;
    const auto ids = chosen.UnitIds(platform());
    // The ids must be in place before initialize, because its callback starts the loading that
    // reads them.
    std::copy(ids.begin(), ids.end(), rewardedAdUnitIds.begin());
    net->setRequestConfiguration({plat::ChildDirectedTreatment::Unspecified, std::move(devices)});
    // The callback may arrive on another thread or after this component is gone, so it captures
    // the queue and a handle and resolves the handle only on the main thread.
    net->initialize([queue = &app().mainThread(), self = handleAs<Ads>()] {
        queue->post([self] {
            if (Ads* a = self.get()) a->LoadAllRewardedAds();
        });
    });
}

void Ads::LoadAllRewardedAds() {
    for (int slot = 0; slot < kSlots; ++slot) CreateAndLoadRewardedAd(slot);
}

plat::AdRequest Ads::BuildAdRequest() const {
    plat::AdRequest r;
    if (adTest) {
        r.keywords.push_back(settings.testKeyword);
        r.extras.emplace_back("color_bg", "9B30FF");
    }
    return r;
}

// Each notification goes through the main-thread queue and then finds this component again, so a
// network calling from its own thread, or after the scene is gone, never touches anything here.
plat::RewardedAdEvents Ads::eventsFor(int slot, std::uint64_t serial) {
    eng::MainThreadQueue* queue = &app().mainThread();
    auto self = handleAs<Ads>();
    // The handlers capture by value, which also copies the error out of the network's reference;
    // the queue runs them after the notification has returned.
    auto onMain = [queue, self](std::function<void(Ads&)> fn) {
        queue->post([self, fn = std::move(fn)] {
            if (Ads* a = self.get()) fn(*a);
        });
    };
    plat::RewardedAdEvents e;
    e.loaded = [onMain, slot, serial] { onMain([=](Ads& a) { a.OnLoaded(slot, serial); }); };
    e.failedToLoad = [onMain, slot, serial](const plat::AdError& err) {
        onMain([=](Ads& a) { a.OnFailedToLoad(slot, serial, err); });
    };
    e.opening = [onMain] { onMain([](Ads& a) { a.OnAdOpeningEvent.Invoke(); }); };
    e.failedToShow = [onMain, slot, serial](const plat::AdError& err) {
        onMain([=](Ads& a) { a.OnFailedToShow(slot, serial, err); });
    };
    // The reward the network names is ignored: what a slot pays is fixed in GrantAdReward.
    e.earnedReward = [onMain, slot, serial](const plat::AdReward&) {
        onMain([=](Ads& a) { a.OnEarnedReward(slot, serial); });
    };
    e.closed = [onMain, slot, serial] { onMain([=](Ads& a) { a.OnClosed(slot, serial); }); };
    return e;
}

void Ads::CreateAndLoadRewardedAd(int slot) {
    if (!valid(slot)) return;
    const auto i = std::size_t(slot);
    // A pending retry is dropped first, or it could later replace the advertisement loaded here.
    if (retry_[i]) stopRoutine(std::exchange(retry_[i], {}));
    const std::string& unit = rewardedAdUnitIds[i];
    if (unit.empty()) {
        rewardedAds[i].reset();
        return;  // a slot without a unit has no advertisement to offer
    }
    plat::AdvertisingNetwork* net = network();
    if (!net) return;
    // Numbers are shared by all slots and only grow. Taking a new one makes late reports on the
    // slot's previous advertisement fail the current() check.
    const std::uint64_t serial = ++nextSerial_;
    serial_[i] = serial;
    rewardedAds[i] = net->createRewardedAd(unit, eventsFor(slot, serial));
    if (rewardedAds[i]) rewardedAds[i]->load(BuildAdRequest());
}

void Ads::RewardedAdClick(int slot) { ShowRewardedAd(slot); }

void Ads::ShowRewardedAd(int slot) {
    plat::RewardedAd* ad = valid(slot) ? rewardedAds[std::size_t(slot)].get() : nullptr;
    // An advertisement still loading is not queued for later: the request is dropped with a log
    // line, and the player has to ask again.
    if (ad && ad->isLoaded()) {
        ad->show();
        return;
    }
    DebugLog::Log("Rewarded ad is not ready yet.");
}

void Ads::OnLoaded(int slot, std::uint64_t serial) {
    OnAdLoadedEvent.Invoke();
    // The event above is raised for any report, but only the slot's present advertisement may
    // reset the back-off.
    if (current(slot, serial)) failures_[std::size_t(slot)] = 0;
}

void Ads::OnFailedToLoad(int slot, std::uint64_t serial, const plat::AdError& error) {
    OnAdFailedToLoadEvent.Invoke();
    if (!current(slot, serial)) return;
    const auto i = std::size_t(slot);
    const float wait = RetryDelay(++failures_[i]);
    eng::log::info("ads", "slot {} did not load ({}): trying again in {} s", slot, error.message, wait);
    retry_[i] = startRoutine(RetryLoad(slot, serial, wait));
}

eng::Routine Ads::RetryLoad(int slot, std::uint64_t serial, float seconds) {
    co_await eng::waitRealSeconds(seconds);
    // Cleared before loading, because CreateAndLoadRewardedAd stops whatever routine is stored
    // here, and that would be this one while it is still running.
    retry_[std::size_t(slot)] = {};
    if (current(slot, serial)) CreateAndLoadRewardedAd(slot);
}

void Ads::OnFailedToShow(int slot, std::uint64_t serial, const plat::AdError& error) {
    OnAdFailedToShowEvent.Invoke();
    eng::log::info("ads", "slot {} could not be shown: {}", slot, error.message);
    // One that was used up by the attempt would leave the slot without an advertisement for good.
    plat::RewardedAd* ad = rewardedAds[std::size_t(slot)].get();
    if (current(slot, serial) && ad && !ad->isLoaded()) CreateAndLoadRewardedAd(slot);
}

void Ads::OnEarnedReward(int slot, std::uint64_t serial) {
    OnUserEarnedRewardEvent.Invoke();
    // Paid once per advertisement, also when the network reports it after the closing.
    auto& last = granted_[std::size_t(slot)];
    // The test is against the last paid serial and not current(): if advertisement 3 closes and 4
    // is already loading, a late reward for 3 is still paid, while a second report for 3 is
    // dropped.
    if (serial <= last) return;
    last = serial;
    GrantAdReward(slot);
}

void Ads::OnClosed(int slot, std::uint64_t serial) {
    OnAdClosedEvent.Invoke();
    if (current(slot, serial)) CreateAndLoadRewardedAd(slot);
}

void Ads::AppendRecord(int slot) {
    Database* db = db_.get();
    TimeServer* time = app().find<TimeServer>();
    if (!db) return;
    // Without a TimeServer the record is dated kMinDateTime, so it expires at the first check made
    // with a known network time.
    db->ad_Time.push_back(std::make_shared<AdInfo>(slot, FormatDateText(time ? time->ServerTime() : kMinDateTime)));
}

// Slot 0 pays cash. Slot 1 pays through its record alone, which update turns into the speed buff.
// Slot 2 leaves no record and so has no cool-down here; it only advances the advertisement quest.
void Ads::GrantAdReward(int slot) {
    Database* db = db_.get();
    if (!db || !valid(slot)) {
        eng::log::warn("ads", "an advertisement reward for slot {} found no player state: nothing paid", slot);
        return;
    }
    auto counts = [&] {
        if (slot != 2) AppendRecord(slot);
        progress::QuestProcess(progress::kQuestAdvertisement);
    };
    if (slot == 0) {
        const int before = db->cash;
        const RewardClaim paid = ClaimCashReward(db, sm_.get(), log_.get(), true, kCashReward, "ad", [&] {
            cashBeforeReward = before;
            if (Firebase_Log* log = log_.get()) log->AdLog("cash", db->cash);
            counts();
        });
        // The claim's callback has already counted this advertisement, so going on would add a
        // second record and quest step.
        if (paid == RewardClaim::Paid) return;
        // A full purse gets no cash, but the advertisement was watched: it still counts and cools down.
    }
    counts();
    db->Save();
}

void Ads::SetSpeedBuff(bool on) {
    Status* status = app().find<Status>();
    if (!status) return;
    const int v = on ? kSpeedBuff : 0;
    // The three buffs are assigned, not added to, so calling this every frame does not pile them
    // up.
    status->buff_AttackSpeed = status->buff_MoveSpeed = status->buff_BulletSpeed = v;
}

void Ads::update() {
    Database* db = db_.get();
    if (!db) return;
    TimeServer* time = app().find<TimeServer>();
    const UtcTime now = time ? time->ServerTime() : kMinDateTime;
    // Slot 0 is refreshed only to clear out its expired record; its state is not used here.
    for (int slot = 0; slot < 2; ++slot) {
        const AdCoolDown c = RefreshAdCoolDown(*db, slot, coolTime[std::size_t(slot)], now);
        if (slot != 1) continue;
        // Unknown and Expired leave the buff as it is. An expired record is already erased, so the
        // next frame finds the slot Free and ends the buff, or finds a further record of the slot
        // and judges that one. Waiting for Free also works when another caller was first to remove
        // the record and this one never sees Expired.
        if (c.state == AdCoolDown::State::Cooling) SetSpeedBuff(true);
        else if (c.state == AdCoolDown::State::Free) SetSpeedBuff(false);
    }
}
