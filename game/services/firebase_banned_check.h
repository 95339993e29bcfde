#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/singleton.h"
#include "game/services/read_retry.h"
#include "platform/document.h"
#include "platform/service_result.h"

namespace eng {
class Canvas;
class Label;
}  // namespace eng

// The ban check, step 5 of the start-up chain: reads the player's document "banned"/<user id>. None
// means not banned and the step completes; one ends the start-up on the ban screen (its own canvas,
// kept above the game) with the reason and the user id. It outlives the title scene: every hour of
// network time it reads the document again, and a ban found then saves the record and quits.
//
// The start-up read waits for a user id (GameManager.uid). A read that fails is tried again after
// 2 s, then twice as long each time up to a minute, with `retryText` saying so; a failed hourly
// re-read changes nothing (the next hour asks again). Completions run on the main thread.
class Firebase_BannedCheck final : public eng::Component, public Singleton<Firebase_BannedCheck> {
public:
    static constexpr const char* kCollection = "banned";

    std::string bannedUid;             // the user id whose ban was found at start-up
    std::string banReason;             // "Refund", "Cheat" or empty
    eng::Label* banText = nullptr;     // the ban text, on the ban screen
    eng::Canvas* banCanvas = nullptr;  // taken from its own object at creation
    bool sw_firebase_BannedCheck = false;
    bool checkDone = false;
    bool quitRequested = false;
    HourlyRecheck recheck;              // lastCheckText and lastCheckTime
    eng::Handle<eng::Label> retryText;  // the title scene's notice while a failed read waits

    void awake() override;  // needs a Canvas on its object
    void start() override { CheckBanned(); }
    void update() override;

    void CheckBanned();
    void RecheckBanned();

    // The ban screen's text: the ban line, the reason's line ("Banned/banned_" + reason) and the id.
    static std::string BanText(std::string_view reason, std::string_view uid);
    bool shown() const;
    // A failed start-up read waits for its next attempt.
    bool retrying() const { return retry_.Waiting(); }

private:
    void ReadStartUp(const std::string& uid);
    void OnBannedChecked(const plat::Answer<plat::DocumentSnapshot>& result, const std::string& uid);
    void OnBannedRechecked(const plat::Answer<plat::DocumentSnapshot>& result);
    void showRetry(bool on);

    ReadRetry retry_;
    bool awaitingUid_ = false;
    bool answered_ = false;  // the start-up read has answered: failures are no longer retried
};
