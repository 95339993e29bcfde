#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

class Database;
class SM;

// Tells the player, in the first frame, that the saved game was set aside at start and under which
// name the copy is kept: a fresh level 1 with no word would look like lost progress. Later, when
// saving starts failing (a full disk) it says so once, and once more when saving works again: play
// goes on either way, but the player must know that progress is not being kept. Sits in the
// interface scene; reads Database, shows its pop-ups through SM.message.
class SaveNotice final : public eng::Component {
public:
    static constexpr const char* kUnreadable = "save_Unreadable";        // nothing could be loaded
    static constexpr const char* kPartlyRead = "save_PartlyUnreadable";  // the rest was loaded
    static constexpr const char* kFailing = "save_Failing";              // saves stopped reaching the store
    static constexpr const char* kRecovered = "save_Recovered";          // a save reached it again

    void awake() override;
    void start() override;
    void update() override;

private:
    bool failingShown_ = false;
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
};
