#pragma once
#include <string>

#include "engine/core/component.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
class Firebase_Auth;
class Firebase_BannedCheck;
class Firebase_Init;
class Firebase_VersionCheck;
class Legal;
class NetworkCheck;

// The controller of the title scene: applies the process-wide settings, then runs the six start-up
// steps one after the other (network check, consent, online services, sign-in, ban check, version
// check). Each step sits on an object of its own, inactive until its turn; it raises its completion
// flag when done, and in its next frame SystemManager clears the flag, shows the next progress text
// and activates the next step, or after the last one the start button. A step that cannot complete
// shows its own screen and the chain waits there.
//
// Only the running step's flag moves the chain: a flag raised again by a finished step (a sign-in
// raises it again when a guest links its account later) is taken and changes nothing. Steps are
// never deactivated: the network check and the ban and version checks keep watching after theirs.
// Lives as long as the title scene; the steps that outlive it sit on the keep-alive scene.
class SystemManager final : public eng::Component, public Singleton<SystemManager> {
public:
    static constexpr int kSteps = 6;

    // Development switch: refresh the table database from `sheetSource` (a folder or an http(s)
    // address of the same files) before anything reads it.
    bool sheet_LiveUpdate = false;
    std::string sheetSource;
    eng::Label* version = nullptr;
    eng::GameObject* accountConnectButton = nullptr;
    eng::Label* processText = nullptr;
    NetworkCheck* networkCheck = nullptr;
    Legal* legal = nullptr;
    Firebase_Init* firebase_Init = nullptr;
    Firebase_Auth* firebase_Auth = nullptr;
    Firebase_BannedCheck* firebase_BannedCheck = nullptr;
    Firebase_VersionCheck* firebase_VersionCheck = nullptr;
    eng::GameObject* startButton = nullptr;

    void awake() override;  // every field wired
    void start() override;  // the first step
    void update() override;

    // Handler of the start button: "UI" in place of the title scene, then "Map" beside it. The
    // button is disabled first, so a second press does nothing.
    void StartButton();

    // The step running now, 0 to 5; kSteps once the start button is shown.
    int step() const { return step_; }
    // The progress text's term for step `step` (0 to 6): "Process/process_1" to "Process/process_7".
    static std::string ProcessTerm(int step);

private:
    // The flag of step `step`, or null when that step is not wired.
    bool* flagOf(int step);
    eng::GameObject* objectOf(int step);
    void activate(int step);

    int step_ = 0;
};
