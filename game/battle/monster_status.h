#pragma once
#include <string>

#include "engine/core/component.h"

// The stat block of one monster, filled from a stage number. Sits on a monster object beside
// `Monster` and `MonsterMove`; the damage rules read and lower `hp`.
class Dungeon;

class MonsterStatus final : public eng::Component {
public:
    // Boss stages (every stage ending in 50 or 00) and dungeon monsters are type 1.
    static constexpr int kNormal = 0;
    static constexpr int kBoss = 1;

    // Fills sprite, type and stats for stage `stage`, as a dungeon monster while a dungeon run is on.
    void Setting(int stage);
    // The same with the dungeon state given (tests, and callers that already know it).
    void Setting(int stage, bool dungeonRun);
    // The numbers only, without the picture: pure arithmetic on the stage number. A stage of 0 or
    // less keeps the previous stats (only the kind is set).
    void SetStats(int stage, bool dungeonRun);

    // Resource path of the monster's picture; empty when the game ships no monster pictures at all.
    std::string sprite;
    int type = kNormal;
    int hp = 0, hpMax = 0;
    int attack = 0, defense = 0, hitRate = 0, ignoreDef = 0, stageForce_1 = 0;
    float speed = 0.0f;  // written every frame by the stage manager

    void awake() override;

private:
    eng::Handle<Dungeon> dungeon_;
};
