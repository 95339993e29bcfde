#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "game/battle/status.h"
#include "game/data/date_text.h"
#include "game/services/ad_overlay.h"
#include "game/services/ads.h"
#include "game/services/ads_timer.h"
#include "game/services/time_server.h"
#include "platform/device_clock.h"
#include "platform/reachability.h"
#include "platform/scripted_advertising.h"
#include "tests/game/progression/reward_fixture.h"

namespace ads_test {

using namespace std::chrono_literals;

// 1 March 2025, 12:00:00 UTC.
inline const UtcTime kNoon = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 12h;

// The real interface scene over a scripted advertising network, with the device online and its clock
// on the network time, so the watchdog leaves game time running. `testMode` and `settings` act
// before the scene is built (the settings store is read as Ads is created).
class AdScene : public reward_test::RewardScene {
protected:
    std::shared_ptr<plat::ScriptedAdvertisingNetwork> net;
    std::shared_ptr<platform::ManualDeviceClock> clock = std::make_shared<platform::ManualDeviceClock>(kNoon);
    std::shared_ptr<platform::ScriptedReachability> reach = std::make_shared<platform::ScriptedReachability>();
    Ads* ads = nullptr;
    TimeServer* time = nullptr;
    Status* status = nullptr;
    eng::Input* input = nullptr;

    void beforeLoad() override {
        net = std::make_shared<plat::ScriptedAdvertisingNetwork>(app.mainThread());
        app.setService<plat::AdvertisingNetwork>(net);
        app.setService<platform::DeviceClock>(clock);
        app.setService<platform::Reachability>(reach);
        input = &app.service<eng::Input>();
        arrange();
    }
    // Runs before the scene is built: settings, cues.
    virtual void arrange() {}

    void SetUp() override {
        RewardScene::SetUp();
        ads = app.find<Ads>();
        time = app.find<TimeServer>();
        status = app.find<Status>();
        ASSERT_TRUE(ads && time && status);
        daily->Close();  // a new game opens it over the stage
    }

    void setTime(UtcTime t) {
        clock->set(t);
        time->SetServerTime(t);
    }
    // The current advertisement of a slot, as the scripted network made it.
    plat::ScriptedRewardedAd* ad(int slot) {
        return static_cast<plat::ScriptedRewardedAd*>(ads->rewardedAds[std::size_t(slot)].get());
    }
    // Frames until every slot that has an advertisement holds a loaded one, and Ads has heard so.
    bool ready(int maxFrames = 20) {
        for (int i = 0; i < maxFrames; ++i) {
            bool all = true;
            for (int s = 0; s < Ads::kSlots; ++s) all = all && (!ads->rewardedAds[std::size_t(s)] || ad(s)->isLoaded());
            if (all && net->created() > 0) {
                frames(1);
                return true;
            }
            frames(1);
        }
        return false;
    }
    // Shows the slot's advertisement and plays it to its end, as the player watching it would.
    void watch(int slot) {
        ASSERT_TRUE(ad(slot) && ad(slot)->isLoaded()) << "slot " << slot;
        plat::ScriptedRewardedAd* shown = ad(slot);
        ads->RewardedAdClick(slot);
        frames(2);
        ASSERT_TRUE(shown->shown);
        shown->watchToEnd();
        frames(2);  // the reward and the closing reach the game in the next frame
    }

    eng::GameObject& slotButton(int slot) {
        return *app.scenes().find("UI")->findRoot("AdButtons")->findChild("AdSlot_" + std::to_string(slot));
    }
    bool covered(int slot) { return slotButton(slot).findChild("Cover")->activeSelf(); }
    std::string label(int slot) { return slotButton(slot).findChild("Cover")->child(0)->get<eng::Label>()->text(); }
    Ads_Timer& timer(int slot) { return *slotButton(slot).get<Ads_Timer>(); }

    void tap(eng::Vec2 p) {
        input->pointerDown(p);
        frames(1);
        input->beginFrame();
        input->pointerUp(p);
        frames(1);
        input->beginFrame();
    }
    // The centre of a slot's button on the 720 x 1280 screen.
    static eng::Vec2 buttonCentre(int slot) {
        const float x[] = {444, 536, 628};
        return {x[slot] + 40, 292 + 40};
    }
    int records(int slot) const {
        int n = 0;
        for (const auto& r : db->ad_Time) n += r->num == slot;
        return n;
    }
};

}  // namespace ads_test
