#pragma once
#include "game/scenes/sign_in_objects.h"

namespace eng {
class Scene;
}
class Firebase_BannedCheck;
class Firebase_Log;
class Firebase_VersionCheck;
class NetworkCheck;
class TimeServer;

// Sort orders of the screens that may cover the game itself. The update screen and the ban screen lie
// over the offline screen (network_time.h); only the quit dialog is higher.
inline constexpr int kUpdateOrder = 120;
inline constexpr int kBanOrder = 130;

// What the title scene makes and the game keeps: the services that outlive every scene change.
struct KeptServices {
    TimeServer* timeServer = nullptr;
    NetworkCheck* networkCheck = nullptr;  // step 1, on the offline screen's object
    Firebase_Log* log = nullptr;
    SignInObjects signIn;                           // step 4 and the identity holder
    Firebase_BannedCheck* banCheck = nullptr;       // step 5, on the ban screen's object
    Firebase_VersionCheck* versionCheck = nullptr;  // step 6, on the update screen's object
};

// Spawns them into `keep` (the keep-alive scene): "TimeServer", "Offline", "Firebase_Log",
// "Firebase_Auth" with its panels, "GameManager", "Firebase_BannedCheck" with the ban screen and
// "Firebase_VersionCheck" with the update screen, all wired to each other. The steps' objects are
// switched off by the start-up chain until their turn.
KeptServices BuildKeptServices(eng::Scene& keep);
