#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "engine/core/handle.h"

class MapManager;
class Monster;
class MonsterStatus;
class Status;
class Database;
class Fade;
class SFX;
namespace eng {
class Random;
}

// What the damage rules read of a skill that hit: its level adds to the skill damage percentage.
// The skill object carries it.
struct SkillHit {
    int lv = 0;
};

// The two blows of one contact between a projectile (or a skill) and a monster: first the monster's
// counter-hit on the character, then the character's hit on the monster. Sits on the stage manager's
// object. During a screen fade neither blow lands; a dying or dead character takes no counter-hit
// but still lands its own. Every amount is a whole number capped at Max.finalDamage.
class Damage final : public eng::Component {
public:
    // The character's hit: the amount (0 is a miss) and whether it was critical.
    struct Hit {
        int damage = 0;
        bool critical = false;
    };

    void awake() override;
    void start() override;

    // One contact. `projectile` is the projectile that hit (its position places the hit effect) or
    // null; `skill` is the skill that hit or null. A null monster, or one that is dead or switched
    // off already (several hits in one step), makes the call do nothing.
    void Calculate(eng::Component* projectile, const SkillHit* skill, Monster* monster);

    // The share in percent of a normal effect that a monster value `a` leaves when it is `b` above
    // the character's (b > 0). For a > 100 it reaches 0 when the character has none of it.
    static float GapPercent(int a, int b);

    // The steps of Calculate, on the contact it remembered.
    int MonsterDamage();
    void HitPlayer();
    Hit PlayerDamage();
    void HitMonster();

    // The rules alone, on given stats and a given random source (tests script the rolls).
    // Draw order: MonsterDamage: the dodge roll, then the spread (when the monster's attack reaches
    // the defence). PlayerDamage: the hit roll (only when the monster's hit rate is higher), the
    // critical roll, then the spread (only when the hit gets past defence and both gaps).
    static int MonsterDamage(const Status& status, const MonsterStatus& monster, eng::Random& random);
    static Hit PlayerDamage(const Status& status, const MonsterStatus& monster, const SkillHit* skill,
                            eng::Random& random);

    // A chance of `percent` succeeds against a roll from 1 to 10,000,000.
    static bool Roll(float percent, eng::Random& random);
    // int((spread + 100) / 100 x v) with a spread from -10 to 10.
    static int Spread(int v, eng::Random& random);

private:
    eng::GameObject* effectsPool();

    FoundAgain<Status> status_;
    eng::Handle<Database> db_;
    eng::Handle<SFX> sfx_;
    eng::Handle<Fade> fade_;
    MapManager* mapManager_ = nullptr;
    eng::Handle<eng::GameObject> effects2_;
    // The contact being resolved, valid during one Calculate.
    eng::Component* projectile_ = nullptr;
    const SkillHit* skill_ = nullptr;
    Monster* monster_ = nullptr;
    MonsterStatus* monsterStatus_ = nullptr;
};
