/*
 * Resolves one contact between the character's attack and a monster. `Calculate` stores the
 * contact in members, runs the counter-hit and then the character's hit, and clears the members
 * again. The methods without arguments read those members and pass them to the static rules, which
 * touch nothing but their arguments and the random source. The results go to the hit points, a
 * popup and a pooled effect, with a sound for the character's hit.
 */
#include "game/battle/damage.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/random/random.h"
#include "game/battle/damage_popup.h"
#include "game/battle/map_manager.h"
#include "game/battle/monster.h"
#include "game/battle/monster_status.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/num.h"
#include "game/ui/fade.h"
#include "game/ui/sfx.h"

namespace {

constexpr float kRollMin = 1.0f;
constexpr float kRollMax = 10000000.0f;
// 25 percent becomes 2,500,000 of the 10,000,000 range. At 0 percent the lowest roll, 1, is
// already too high; at 100 the highest still succeeds.
constexpr float kRollPerPercent = 100000.0f;

// A difference of two stats, narrowed without wrapping.
int gap(int monsterValue, int playerValue) { return ClampToInt(std::int64_t(monsterValue) - playerValue); }

int capped(int v) { return std::min(v, Max::finalDamage); }

bool fadeRunning(const Fade* fade) { return fade && fade->fading; }

// Null when every child is in use; the hit then goes on without an effect.
eng::GameObject* firstFree(eng::GameObject* pool) {
    if (!pool) return nullptr;
    for (std::size_t i = 0; i < pool->childCount(); ++i)
        if (!pool->child(i)->activeSelf()) return pool->child(i);
    return nullptr;
}

void showEffect(eng::GameObject* pool, eng::Vec2 at) {
    if (eng::GameObject* e = firstFree(pool)) {
        // Placed before it is switched on, so it does not start at the spot of its last use.
        e->setPosition(at);
        e->setActive(true);
    }
}

}  // namespace

bool Damage::Roll(float percent, eng::Random& random) {
    const float roll = random.rangeFloat(kRollMin, kRollMax);
    return roll <= percent * kRollPerPercent;
}

// A value of 200 lands between 180 and 220. The fraction is cut, not rounded: 5 at a spread of -10
// is 4.5 and becomes 4.
int Damage::Spread(int v, eng::Random& random) {
    const float spread = random.rangeFloat(-10.0f, 10.0f);
    return TruncToInt((spread + 100.0f) / 100.0f * static_cast<float>(v));
}

// Up to 100 the gap counts as plain points, above that as a share of `a`: (80, 30) leaves 70,
// (200, 50) leaves 75. The result can be 0 or less, which callers must expect.
float Damage::GapPercent(int a, int b) {
    if (a <= 100) return 100.0f - static_cast<float>(b);
    return 100.0f - static_cast<float>(b) / static_cast<float>(a) * 100.0f;
}

int Damage::MonsterDamage(const Status& status, const MonsterStatus& monster, eng::Random& random) {
    if (Roll(status.stat_Avoid, random)) return 0;
    const int d = gap(monster.attack, status.stat_Defense);
    // Equal attack and defence pass this test: the spread is still drawn, though the result is 0.
    if (d < 0) return 0;
    return capped(Spread(d, random));
}

Damage::Hit Damage::PlayerDamage(const Status& status, const MonsterStatus& monster, const SkillHit* skill,
                                 eng::Random& random) {
    const int hitGap = gap(monster.hitRate, status.stat_HitRate);
    // With a monster hit rate of 120 against 90 the gap is 30, so the hit lands with a chance of
    // 75 percent.
    if (hitGap > 0 && !Roll(GapPercent(monster.hitRate, hitGap), random)) return {0, false};

    const bool critical = Roll(status.stat_CritRate, random);
    const int base = gap(status.stat_Attack, monster.defense);
    // Defence that swallows the attack still lets 1 point through, without a spread. The critical
    // roll comes earlier, so even this hit can show as critical.
    if (base <= 0) return {1, critical};

    // Each stat at 100 leaves the damage as it is; the sum is taken in 64 bits, the stats reach 10^7.
    std::int64_t p = critical ? std::int64_t(status.stat_CritDamage) - 200 : -100;
    // `p` is the bonus in percent points. With `stat_Damage` 150 and normal monster damage 120, a
    // plain hit has -100 + 150 + 20 = 70, so a base of 100 becomes 170. A critical with
    // `stat_CritDamage` 250 starts at 50 instead and gives 320.
    p += status.stat_Damage;
    if (monster.type == MonsterStatus::kBoss) p += std::int64_t(status.stat_BossMonsterDamage) - 100;
    else p += std::int64_t(status.stat_NormalMonsterDamage) - 100;
    if (skill) p += std::int64_t(status.stat_SkillDamage) + skill->lv - 100;

    int v = TruncToInt((static_cast<float>(p) + 100.0f) / 100.0f * static_cast<float>(base));

    // Defence-ignore, then stage force: a monster ahead of the character keeps only a share.
    const int defGap = gap(monster.ignoreDef, status.stat_IgnoreDef);
    // A character level with the monster or ahead gains nothing here. The two reductions multiply:
    // 200 at 75 percent is 150, and a force share of 50 percent then leaves 75.
    if (defGap > 0) {
        const float q = GapPercent(monster.ignoreDef, defGap);
        if (q <= 0.0f) return {1, critical};
        v = TruncToInt(q / 100.0f * static_cast<float>(v));
    }
    const int forceGap = gap(monster.stageForce_1, status.stat_StageForce_1);
    if (forceGap > 0) {
        const float q = GapPercent(monster.stageForce_1, forceGap);
        if (q <= 0.0f) return {1, critical};
        v = TruncToInt(q / 100.0f * static_cast<float>(v));
    }
    // The cap comes after the spread, so a high roll cannot lift the amount over it.
    return {capped(Spread(v, random)), critical};
}

void Damage::awake() {
    status_ = Status::Instance();
    db_ = HandleOf(Database::Instance());
    sfx_ = HandleOf(SFX::Instance());
    fade_ = HandleOf(Fade::Instance());
}

void Damage::start() {
    mapManager_ = gameObject().get<MapManager>();
    effectsPool();
}

eng::GameObject* Damage::effectsPool() {
    // Looked up again on each call until the pool is found.
    if (!effects2_)
        if (eng::GameObject* p = gameObject().scene().findRoot("Effects_2")) effects2_ = p->handle();
    return effects2_.get();
}

void Damage::Calculate(eng::Component* projectile, const SkillHit* skill, Monster* monster) {
    // Several projectiles can touch one monster in the same step; once the first has killed it, the
    // others must not kill it again (experience, drops, saves and tickets are paid once).
    if (!monster || monster->dead() || !monster->isActiveAndEnabled() || !monster->status()) return;
    if (!mapManager_) mapManager_ = gameObject().get<MapManager>();
    if (!status_) return;

    // The steps below use `monster_`, `monsterStatus_` and `status_` without checking them, so
    // they may run only between here and the clearing at the end.
    projectile_ = projectile;
    skill_ = skill;
    monster_ = monster;
    monsterStatus_ = monster->status();

    const Player* player = mapManager_ ? mapManager_->player : nullptr;
    // Read once for both blows: whatever the counter-hit sets off, the character's own hit from
    // this contact still lands.
    const bool fading = fadeRunning(fade_.get());
    if (player && !player->die_Start && !player->die_End && !fading) HitPlayer();
    if (!fading) HitMonster();

    projectile_ = nullptr;
    skill_ = nullptr;
    monster_ = nullptr;
    monsterStatus_ = nullptr;
}

int Damage::MonsterDamage() { return MonsterDamage(*status_, *monsterStatus_, random()); }

Damage::Hit Damage::PlayerDamage() { return PlayerDamage(*status_, *monsterStatus_, skill_, random()); }

void Damage::HitPlayer() {
    const int a = MonsterDamage();
    // A dodged or fully absorbed counter-hit leaves no trace, while a miss on the monster shows a
    // popup, effect and sound.
    if (a == 0) return;
    Database* db = db_.get();
    Player* player = mapManager_ ? mapManager_->player : nullptr;
    if (!db || !player) return;
    // Subtracted in 64 bits, then held at 0: 30 hit points less 45 damage gives 0 and starts the
    // death.
    db->stat_Hp = std::max(ClampToInt(std::int64_t(db->stat_Hp) - a), 0);
    if (db->stat_Hp <= 0) player->DieHP0();
    const eng::Vec2 at = player->gameObject().position();
    DamagePopup::Create(at.x, at.y + 0.3f, a, DamagePopup::kNormal, true);
    showEffect(effectsPool(), at);
}

void Damage::HitMonster() {
    const Hit hit = PlayerDamage();
    MonsterStatus& m = *monsterStatus_;
    // Unlike the character's, a monster's hit points may end below 0.
    m.hp = ClampToInt(std::int64_t(m.hp) - hit.damage);
    // Read before a kill switches the monster off; its position stays where it died.
    const eng::Vec2 at = monster_->gameObject().position();
    if (m.hp <= 0) monster_->Die();
    DamagePopup::Create(at.x, at.y + 0.35f, hit.damage, hit.critical ? DamagePopup::kCritical : DamagePopup::kNormal,
                        false);
    showEffect(effectsPool(), projectile_ ? projectile_->gameObject().position() : at);
    if (SFX* sfx = sfx_.get()) sfx->Play_Attack();
}
