#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/singleton.h"

class Database;
class Dungeon;
class Fade;
class Player;
class SM;
class ScrollTile;
class Status;
namespace eng {
class GameObject;
}

// Runs one stage of the stage scene "Map", from the scene's load until it asks for the next one:
// the stage's look, its slow, switching the character and the monsters on, the speeds of everything
// that moves (every frame), and the end of the stage (the character dead, or no monster left). At
// the end it changes the stage, refills hit points and mana, saves and asks the fade to rebuild the
// stage scene; the new scene brings a new MapManager. Dungeon runs use the same scene with one monster.
//
// Relies on the scene objects "Monsters" (the monster slots) and "Bullets" (the projectile pool),
// found by name among the roots of its own scene when it starts. The references below are wired by
// the scene code; a null one is skipped.
class MapManager final : public eng::Component, public Singleton<MapManager> {
public:
    static constexpr float baseMoveSpeed = 0.75f;
    static constexpr float baseAttackSpeed = 0.33f;
    static constexpr float baseBulletSpeed = 1.5f;
    // Runs after Status (which recomputes first) and before the character, so the character and the
    // monsters read this frame's speeds.
    static constexpr int kExecutionOrder = -1000;

    MapManager() { setExecutionOrder(kExecutionOrder); }

    ScrollTile* sky = nullptr;
    ScrollTile* background = nullptr;
    ScrollTile* tile = nullptr;
    Player* player = nullptr;

    float moveSpeed = 0.0f;
    float attackSpeed = 0.0f;  // seconds between two shots
    float bulletSpeed = 0.0f;

    // The stage end was handled and the reload asked for: nothing more ends this scene instance.
    bool changing = false;
    int stageSlow = 0;

    void awake() override;
    void start() override;
    void update() override;

    void SpeedSetting();
    void Stage();

    // The pieces of the rules on their own.
    // (stage - 999)^2 from stage 1000 on, else 0; taken in 64 bits and saturated.
    static int StageSlowOf(int stage);
    // 1.0 without a gap, else down to 0.5.
    static float SlowFactor(int stageSlow, int slowResist);
    // The background theme: 99 in a dungeon run, else the tens digit of the stage.
    static int ThemeOf(int stage, bool dungeonRun);

    eng::GameObject* monsters() const { return monsters_.get(); }
    eng::GameObject* bullets() const { return bullets_.get(); }

private:
    void EndCheck();
    void StageDeath();
    void StageClear();
    void Refill();
    // Adds the monsters that died since the last frame to the run's BattleRecord.
    // True when "Monsters" has children and every one of them is off.
    bool AllMonstersGone() const;

    // Of the interface scene, which outlives every stage scene.
    FoundAgain<Status> status_;
    eng::Handle<Database> db_;
    eng::Handle<Dungeon> dungeon_;
    eng::Handle<Fade> fade_;
    eng::Handle<SM> sm_;
    eng::Handle<eng::GameObject> monsters_;
    eng::Handle<eng::GameObject> bullets_;
};
