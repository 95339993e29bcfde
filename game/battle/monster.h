#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

class Database;
class Dungeon;
class MonsterDrop;
class SFX;
class Status;
class MonsterStatus;
class MonsterMove;
namespace eng {
class Sprite;
}

// One of the monster slots under the stage scene's "Monsters" object. Turned on once by the stage
// manager, it places itself by its slot, builds its stats for the stage (or the dungeon) and walks
// left; it leaves by dying or by walking past the despawn line. A monster lives for one stage.
//
// Needs a MonsterStatus and a MonsterMove on its object; a Sprite is optional (no picture is drawn
// without one).
class Monster final : public eng::Component {
public:
    static constexpr float kDespawnX = -1.75f;
    static constexpr float kSlotX0 = 1.6f;
    static constexpr float kSlotStep = 0.4f;
    static constexpr float kSlotY = 0.84f;
    static constexpr int kSlots = 10;

    void awake() override;
    void start() override;
    void update() override;

    // The death of this monster: particles, sound, experience and drops (or the dungeon reward and
    // a ticket), a save, then the monster switches itself off. Runs once per monster: a second call
    // (several hits landing in one physics step) does nothing.
    void Die();
    bool dead() const { return dead_; }

    MonsterStatus* status() const { return status_; }

private:
    eng::Handle<eng::GameObject> particles_;  // the "Particles" pool of the stage scene
    MonsterStatus* status_ = nullptr;
    MonsterMove* move_ = nullptr;
    eng::Handle<MonsterDrop> drop_;
    // Of the interface scene, which outlives every stage scene.
    eng::Handle<Dungeon> dungeon_;
    eng::Handle<Database> db_;
    eng::Handle<Status> playerStats_;
    eng::Handle<SFX> sfx_;
    bool dead_ = false;
};
