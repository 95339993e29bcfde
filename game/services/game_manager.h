#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/singleton.h"

class Firebase_Auth;
class Firebase_Log;

// The player's identity for the rest of the game: copies it from the sign-in component every frame
// (tests that sign no one in set the identity here directly) and switches the analytics logger on
// from the first frame with a user id; enabling it again has no further effect. Lives as long as the game (kept alive
// with the sign-in component it reads). Readers: the ranking, the ban check and analytics.
class GameManager final : public eng::Component, public Singleton<GameManager> {
public:
    eng::Handle<Firebase_Auth> firebase_Auth;
    eng::Handle<Firebase_Log> firebase_Log;
    std::string uid;
    std::string playerName;
    bool guest = false;  // once set, stays set for the run

    void update() override;
};
