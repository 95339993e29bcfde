#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

// Analytics events. For now it only counts what it is asked to send; the events, their parameters
// and the local analytics file come with the start-up and services work.
class Firebase_Log final : public eng::Component, public Singleton<Firebase_Log> {
public:
    // The sign-in event, sent once by Database at its creation.
    void Login();
    int loginCount() const { return loginCount_; }
    // The level-up event, sent by the character at every level gained.
    void LevelUp();
    int levelUpCount() const { return levelUpCount_; }

private:
    int loginCount_ = 0;
    int levelUpCount_ = 0;
};
