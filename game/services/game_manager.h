#pragma once
#include <string>

#include "engine/core/component.h"
#include "game/data/singleton.h"

class Firebase_Auth;
class Firebase_Log;

// Holds the player's identity for the whole run and switches analytics on once a user id exists.
// Lives beside the analytics logger on an object that outlives every scene.
//
// Every frame it copies the identity of the sign-in component (`firebase_Auth`, once sign-in is
// wired; until then the identity is set on this component directly) and, from the first frame with
// a user id on, enables `firebase_Log`, which has no further effect once it is enabled.
class GameManager final : public eng::Component, public Singleton<GameManager> {
public:
    void update() override;

    Firebase_Auth* firebase_Auth = nullptr;
    Firebase_Log* firebase_Log = nullptr;
    std::string uid;
    std::string playerName;
    bool guest = false;  // never cleared during a run
};
