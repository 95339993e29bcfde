#include "game/battle/damage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/random/random.h"
#include "game/battle/monster_status.h"
#include "game/battle/status.h"
#include "game/ui/fade.h"
#include "tests/game/battle/monster_test_scene.h"
#include "tests/support/case_names.h"

namespace {

// Roll values: a chance of c percent succeeds when the roll is at most c x 100,000.
constexpr float kAlways = 1.0f;        // succeeds for any chance above 0
constexpr float kNever = 10000000.0f;  // fails for any chance below 100

eng::ScriptedRandom script(std::initializer_list<float> values) {
    eng::ScriptedRandom r;
    for (float v : values) r.pushFloat(v);
    return r;
}

// The current stats of a new game: attack 40, critical damage 135, every damage percentage 100.
void newGameStats(Status& s) {
    s.stat_Attack = 40;
    s.stat_CritDamage = 135;
    s.stat_Damage = s.stat_SkillDamage = s.stat_NormalMonsterDamage = s.stat_BossMonsterDamage = 100;
}

TEST(DamageGap, LeavesTheShareOfTheNormalEffect) {
    EXPECT_EQ(Damage::GapPercent(50, 20), 80.0f);
    EXPECT_EQ(Damage::GapPercent(100, 100), 0.0f);
    EXPECT_EQ(Damage::GapPercent(400, 300), 25.0f);
    EXPECT_EQ(Damage::GapPercent(400, 400), 0.0f);
    EXPECT_EQ(Damage::GapPercent(200, 100), 50.0f);
}

struct CounterCase {
    const char* name;
    float avoid;
    int defense;
    int attack;  // the monster's
    std::initializer_list<float> rolls;
    int expected;
    std::size_t rollsLeft;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
const CounterCase kCounterHits[] = {
    // Dodge at 30 %: the roll decides at exactly 3,000,000.
    {"DodgedAtTheChance", 30.0f, 0, 100, {3000000.0f, 0.0f}, 0, 1},
    {"NotDodgedAboveIt", 30.0f, 40, 100, {3000001.0f, 0.0f}, 60, 0},
    {"NoDodgeChanceNeverDodges", 0.0f, 40, 100, {kAlways, 10.0f}, 66, 0},
    {"SpreadDownTenPercent", 0.0f, 0, 1000, {kAlways, -10.0f}, 900, 0},
    // Attack equal to the defence: the spread still runs, on 0.
    {"AttackEqualToDefence", 0.0f, 150, 150, {kAlways, 10.0f}, 0, 0},
    // Below the defence nothing more is drawn.
    {"AttackBelowDefence", 0.0f, 151, 150, {kAlways, 10.0f}, 0, 1},
    {"CappedAtFinalDamage", 0.0f, 0, 2000000000, {kAlways, 10.0f}, 100000000, 0},
};

class CounterHit : public ::testing::TestWithParam<CounterCase> {};
TEST_P(CounterHit, Table) {
    const auto& c = GetParam();
    Status s;
    newGameStats(s);
    s.stat_Avoid = c.avoid;
    s.stat_Defense = c.defense;
    MonsterStatus m;
    m.attack = c.attack;
    auto rng = script(c.rolls);
    EXPECT_EQ(Damage::MonsterDamage(s, m, rng), c.expected);
    EXPECT_EQ(rng.floatsLeft(), c.rollsLeft) << "draws taken in the wrong number";
}
INSTANTIATE_TEST_SUITE_P(Damage, CounterHit, ::testing::ValuesIn(kCounterHits), test_support::CaseName());

struct HitCase {
    const char* name;
    // The character (over a new game's stats).
    int hitRate = 0, attack = 40, critDamage = 135, ignoreDef = 0, stageForce = 0, bossDamage = 100;
    float critRate = 0.0f;
    // The monster.
    int mHitRate = 0, mDefense = 0, mIgnoreDef = 0, mStageForce = 0, mType = 0;
    int skillLv = -1;  // -1: a projectile
    std::initializer_list<float> rolls;
    int damage = 0;
    bool critical = false;
    std::size_t rollsLeft = 0;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

const HitCase kHits[] = {
    // Hit-rate gap 20 of 50: 80 %, decided at 8,000,000. A miss draws nothing more.
    {.name = "GapMissesAboveTheChance",
     .hitRate = 30,
     .mHitRate = 50,
     .rolls = {8000001.0f, 0.0f, 0.0f},
     .damage = 0,
     .rollsLeft = 2},
    {.name = "GapLandsAtTheChance", .hitRate = 30, .mHitRate = 50, .rolls = {8000000.0f, kNever, 0.0f}, .damage = 40},
    // Gap 300 of 400: 25 %.
    {.name = "LargeGapLandsAtQuarter",
     .hitRate = 100,
     .mHitRate = 400,
     .rolls = {2500000.0f, kNever, 0.0f},
     .damage = 40},
    {.name = "LargeGapMissesAboveQuarter", .hitRate = 100, .mHitRate = 400, .rolls = {2500001.0f}, .damage = 0},
    // No hit rate against 400: chance 0, even the lowest roll misses.
    {.name = "NoHitRateAlwaysMisses", .mHitRate = 400, .rolls = {kAlways}, .damage = 0},
    // No gap: no hit roll at all, the first draw is the critical one.
    {.name = "NoGapNoHitRoll", .hitRate = 60, .mHitRate = 50, .rolls = {kNever, 0.0f}, .damage = 40},
    // Critical at the new game's 135 %: 1.35 x 40.
    {.name = "CriticalAt135", .critRate = 100.0f, .rolls = {kNever, 0.0f}, .damage = 54, .critical = true},
    {.name = "CriticalAt150",
     .attack = 100,
     .critDamage = 150,
     .critRate = 50.0f,
     .rolls = {5000000.0f, 0.0f},
     .damage = 150,
     .critical = true},
    // At or below the monster's defence: exactly 1, critical or not, and no spread.
    {.name = "AtDefenceDoesOne", .mDefense = 40, .rolls = {kNever, 10.0f}, .damage = 1, .rollsLeft = 1},
    {.name = "BelowDefenceCriticalDoesOne",
     .critRate = 100.0f,
     .mDefense = 41,
     .rolls = {kNever, 10.0f},
     .damage = 1,
     .critical = true,
     .rollsLeft = 1},
    // Boss percentages apply to type 1 only.
    {.name = "BossDamageOnBoss", .attack = 100, .bossDamage = 150, .mType = 1, .rolls = {kNever, 0.0f}, .damage = 150},
    {.name = "BossDamageNotOnNormal", .attack = 100, .bossDamage = 150, .rolls = {kNever, 0.0f}, .damage = 100},
    // 105 / 100 is 1.0499999f in binary32: a skill at level 5 on 100 gives 104, not 105.
    {.name = "SkillLevelAddsPercent", .attack = 100, .skillLv = 5, .rolls = {kNever, 0.0f}, .damage = 104},
    // Defence ignore of stage 1000 against none: nothing is left, so 1.
    {.name = "IgnoreDefGapLeavesOne",
     .attack = 100000,
     .mIgnoreDef = 2424,
     .rolls = {kNever, 10.0f},
     .damage = 1,
     .rollsLeft = 1},
    {.name = "IgnoreDefGapHalves",
     .attack = 100,
     .ignoreDef = 100,
     .mIgnoreDef = 200,
     .rolls = {kNever, 0.0f},
     .damage = 50},
    {.name = "StageForceGapHalves",
     .attack = 100,
     .stageForce = 100,
     .mStageForce = 200,
     .rolls = {kNever, 0.0f},
     .damage = 50},
    {.name = "StageForceGapLeavesOne",
     .attack = 100,
     .mStageForce = 100,
     .rolls = {kNever, 0.0f},
     .damage = 1,
     .rollsLeft = 1},
    // One point of damage under a negative spread truncates to 0: a hit that shows as a miss.
    {.name = "OnePointUnderNegativeSpread", .attack = 41, .mDefense = 40, .rolls = {kNever, -10.0f}, .damage = 0},
    {.name = "SpreadUpTenPercent", .attack = 1000, .rolls = {kNever, 10.0f}, .damage = 1100},
    {.name = "CappedAtFinalDamage",
     .attack = 10000000,
     .critDamage = 10000000,
     .critRate = 100.0f,
     .rolls = {kNever, 10.0f},
     .damage = 100000000,
     .critical = true},
};

class PlayerHit : public ::testing::TestWithParam<HitCase> {};
TEST_P(PlayerHit, Table) {
    const auto& c = GetParam();
    Status s;
    newGameStats(s);
    s.stat_HitRate = c.hitRate;
    s.stat_Attack = c.attack;
    s.stat_CritDamage = c.critDamage;
    s.stat_CritRate = c.critRate;
    s.stat_IgnoreDef = c.ignoreDef;
    s.stat_StageForce_1 = c.stageForce;
    s.stat_BossMonsterDamage = c.bossDamage;
    MonsterStatus m;
    m.hitRate = c.mHitRate;
    m.defense = c.mDefense;
    m.ignoreDef = c.mIgnoreDef;
    m.stageForce_1 = c.mStageForce;
    m.type = c.mType;
    SkillHit skill{c.skillLv};
    auto rng = script(c.rolls);
    const Damage::Hit h = Damage::PlayerDamage(s, m, c.skillLv >= 0 ? &skill : nullptr, rng);
    EXPECT_EQ(h.damage, c.damage);
    EXPECT_EQ(h.critical, c.critical);
    EXPECT_EQ(rng.floatsLeft(), c.rollsLeft) << "draws taken in the wrong number";
}
INSTANTIATE_TEST_SUITE_P(Damage, PlayerHit, ::testing::ValuesIn(kHits), test_support::CaseName());

// The contacts as the projectiles and skills make them, on a small stage.
class DamageContact : public battle_test::MonsterScene {
protected:
    Fade* fade = nullptr;
    eng::GameObject* effects = nullptr;

    void startContact(int stage) {
        startBattle([this](eng::Scene& ui) { fade = &ui.spawn("Fade").add<Fade>(); });
        effects = app.scenes().find("Map")->findRoot("Effects_2");
        db->stage = stage;
        player->gameObject().setPosition({-0.8f, 0.83f});
    }
    // A counter-hit that lands for `amount` (spread 0), then the character's hit with the given rolls.
    void counterHit(float spread) {
        rolls.pushFloat(kNever);  // not dodged
        rolls.pushFloat(spread);
    }
    void ownHit(float spread) {
        rolls.pushFloat(kNever);  // not critical
        rolls.pushFloat(spread);
    }
};

TEST_F(DamageContact, AMonsterKilledEarlierInTheStepIsNotHitAgain) {
    startContact(1);  // 3 hit points, no attack: the new game's 40 kills it at once
    Monster& m = spawn(0);
    counterHit(0.0f);
    ownHit(0.0f);
    damage->Calculate(nullptr, nullptr, &m);
    ASSERT_TRUE(m.dead());
    const long long exp = db->stat_Exp;
    const int busyEffects = busy(effects);
    damage->Calculate(nullptr, nullptr, &m);       // a second projectile of the same step
    damage->Calculate(nullptr, nullptr, nullptr);  // a contact with something that is no monster
    EXPECT_EQ(db->stat_Exp, exp) << "experience, drops and saves are paid once";
    EXPECT_EQ(busy(effects), busyEffects);
    EXPECT_EQ(rolls.floatsLeft(), 0u);
}

TEST_F(DamageContact, CounterHitComesFirstAndCanKillTheCharacter) {
    startContact(200);  // attack 2,000 against no defence
    db->stat_Hp = 10;
    Monster& m = spawn(0);
    stats(0).hitRate = 0;  // so the character's hit needs no hit roll
    counterHit(0.0f);
    ownHit(0.0f);
    damage->Calculate(nullptr, nullptr, &m);
    EXPECT_EQ(db->stat_Hp, 0) << "never below 0";
    EXPECT_TRUE(player->die_Start);
    EXPECT_LT(stats(0).hp, stats(0).hpMax) << "a dying character still lands its hit";
}

TEST_F(DamageContact, ADyingCharacterTakesNoCounterHit) {
    startContact(200);
    db->stat_Hp = 10;
    player->die_Start = true;
    Monster& m = spawn(0);
    stats(0).hitRate = 0;
    ownHit(0.0f);
    damage->Calculate(nullptr, nullptr, &m);
    EXPECT_EQ(db->stat_Hp, 10);
    EXPECT_EQ(stats(0).hp, stats(0).hpMax - 1) << "attack 40 under defence 2,000 does 1";
    EXPECT_EQ(rolls.floatsLeft(), 1u) << "no spread for a hit held at 1";
}

TEST_F(DamageContact, DuringAFadeNeitherBlowLands) {
    startContact(200);
    db->stat_Hp = 10;
    Monster& m = spawn(0);
    fade->fading = true;
    damage->Calculate(nullptr, nullptr, &m);
    EXPECT_EQ(db->stat_Hp, 10);
    EXPECT_EQ(stats(0).hp, stats(0).hpMax);
    EXPECT_EQ(rolls.floatsLeft(), 0u);
}

TEST_F(DamageContact, TheHitEffectShowsWhereTheBlowLanded) {
    startContact(10);
    Monster& m = spawn(0);
    auto& shot = app.scenes().find("Map")->spawn("shot");
    shot.setPosition({0.5f, 0.9f});
    auto& marker = shot.add<MonsterMove>();  // any component of the projectile's object
    // Counter-hit of 5 against 0 defence lands on the character: the first effect goes there.
    counterHit(0.0f);
    ownHit(0.0f);
    damage->Calculate(&marker, nullptr, &m);
    EXPECT_EQ(effects->child(0)->position(), player->gameObject().position());
    EXPECT_EQ(effects->child(1)->position(), (eng::Vec2{0.5f, 0.9f})) << "at the projectile";

    effects->child(0)->setActive(false);
    effects->child(1)->setActive(false);
    rolls.pushFloat(0.0f);  // dodged: no number and no effect on the character
    ownHit(0.0f);
    const SkillHit skill{3};
    const eng::Vec2 at = m.gameObject().position();
    damage->Calculate(nullptr, &skill, &m);
    EXPECT_FALSE(effects->child(1)->activeSelf());
    EXPECT_EQ(effects->child(0)->position(), at) << "a skill's hit shows at the monster";
}

}  // namespace
