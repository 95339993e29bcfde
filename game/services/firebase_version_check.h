#pragma once
#include <optional>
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

// The version check, step 6 of the start-up chain: reads "version"/"version", whose text field
// "version_google" names the store's current version, and accepts this build when it is at least as
// new (compared part by part as numbers). An older build gets the update screen (its own canvas,
// kept above the game) with a button to the store page. It outlives the title scene: every hour of
// network time it reads again; outdated then shows the update screen over the game.
//
// A read that fails, a missing document, a document without "version_google", or a field that is
// not the text of a version is a failed read: at start-up it is tried again after 2 s, doubling up
// to a minute, with `retryText` saying so; an hourly re-read that fails changes nothing.
class Firebase_VersionCheck final : public eng::Component, public Singleton<Firebase_VersionCheck> {
public:
    static constexpr const char* kCollection = "version";
    static constexpr const char* kDocument = "version";
    static constexpr const char* kField = "version_google";

    std::string acceptedVersion;          // this build's version once found current; empty otherwise
    eng::Canvas* updateCanvas = nullptr;  // taken from its own object at creation
    bool sw_firebase_VersionCheck = false;
    bool checkDone = false;
    HourlyRecheck recheck;              // lastCheckText and lastCheckTime
    eng::Handle<eng::Label> retryText;  // the title scene's notice while a failed read waits
    std::string installedVersion;       // this build's version; set before start (tests) or taken at creation

    void awake() override;  // needs a Canvas on its object
    void start() override { CheckVersion(); }
    void update() override;

    void CheckVersion();
    // Button of the update screen: the store page through the app's URL opener.
    void UpdateLink();

    // Whether `installed` is at least `store`; none when either is not a version.
    static std::optional<bool> IsCurrent(std::string_view installed, std::string_view store);
    bool shown() const;
    // A failed start-up read waits for its next attempt.
    bool retrying() const { return retry_.Waiting(); }

private:
    void OnVersionRead(const plat::Answer<plat::DocumentSnapshot>& result);
    void failed(std::string_view why);
    void showRetry(bool on);

    ReadRetry retry_;
    bool answered_ = false;  // the start-up read has answered: failures are no longer retried
};
