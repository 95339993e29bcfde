#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

namespace eng {
class Label;
}
class Database;
class Dungeon;
class Fade;
class Firebase_Log;
class MapManager;
class Quest;
class SM;
class Status;

// The confirmation window of a prestige: shows what a prestige would pay right now and performs it
// when the player confirms. Shown by activating its object; it keeps no state of its own.
class Prestige final : public eng::Component, public Singleton<Prestige> {
public:
    static constexpr int kMinStage = 50;
    static constexpr int kPointsPerStep = 5;
    static constexpr int kStageStep = 10;

    eng::Label* pointsText = nullptr;  // the points a prestige gives now; wired by the scene

    void awake() override;
    void update() override;

    void Open();
    void Close();
    // The points a prestige at the current stage gives (1 when no record is loaded).
    int CalcPrestigePoint() const;
    void PrestigeClick();

    // 1 + 5 * (1 + 2 + ... + stage / 10).
    static int PointsForStage(int stage);
    // A tenth of a base stat, rounded down the way the single-precision product does.
    static int Tenth(int value);

private:
    // The window is shown by activation, and may be asked before it ever was.
    FoundAgain<Database> db_;
    FoundAgain<Status> status_;
    FoundAgain<Dungeon> dungeon_;
    FoundAgain<Fade> fade_;
    FoundAgain<Quest> quest_;
    FoundAgain<Firebase_Log> log_;
    FoundAgain<SM> sm_;
    FoundAgain<MapManager> mapManager_;  // of the stage scene, rebuilt at every stage change
};
