#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace eng {
class Label;
}

class Database;
class DungeonRun;

// A label of the head-up display. Its object's name picks what it shows: the stage line, the level,
// the cash or the prestige points; any other name leaves the scene's text alone. Refreshes every
// 0.1 s of real time, so it keeps going while the game is paused, and starts again each time its
// object is shown.
class Texts final : public eng::Component {
public:
    static constexpr const char* kStageName = "Text_Stage";
    static constexpr const char* kLevelName = "Text_Lv";
    static constexpr const char* kCashName = "Text_Cash";
    static constexpr const char* kPrestigeName = "Text_Prestige";
    static constexpr float kRefreshSeconds = 0.1f;

    eng::Label* label = nullptr;

    void awake() override;
    void onEnable() override;

private:
    eng::Routine Refresh();
    void apply();

    eng::Handle<Database> db_;
    eng::Handle<DungeonRun> dungeon_;
};

// "DUNGEON" during a dungeon run, "BOSS s" on every stage ending in 00 or 50, else "STAGE s".
std::string stageLabelText(int stage, bool dungeonRunning);
// Digits in groups of three with commas; 0 is "0". Negative values keep their sign.
std::string groupThousands(std::int64_t value);
