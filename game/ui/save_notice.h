#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

class Database;
class SM;

// Tells the player, in the first frame, that the saved game was set aside at start and under which
// name the copy is kept: a fresh level 1 with no word would look like lost progress. Sits in the
// interface scene; reads Database, shows its pop-up through SM.message.
class SaveNotice final : public eng::Component {
public:
    static constexpr const char* kUnreadable = "save_Unreadable";        // nothing could be loaded
    static constexpr const char* kPartlyRead = "save_PartlyUnreadable";  // the rest was loaded

    void awake() override;
    void start() override;

private:
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
};
