/*
 * Computes the in-play stats in two phases. Four gathering steps first reduce equipment, cards,
 * prestige and the item book to plain fields of Status; StatCalculate then combines those fields
 * with the base points, level and stage of the Database. Most stats go through twoStage, while the
 * rates have their own formulas with stage penalties, floors and caps. A run overwrites its
 * results instead of adding to them, so repeating it on the same state gives the same stats. The
 * buff_ fields are inputs that a run only reads.
 */
#include "game/battle/status.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/app.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/num.h"

namespace {

// Sums of table columns and fixed addends stay in 64 bits until they are narrowed once, so a
// table with absurd values saturates instead of wrapping.
int sum(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0, std::int64_t d = 0) {
    return ClampToInt(a + b + c + d);
}

// The two-stage rule shared by most stats: a first percentage on the base points plus an addend,
// a second percentage on that, then a final addend and the cap. Each truncation saturates and
// the final addend is added in 64 bits, so very large inputs land on the cap instead of wrapping.
int twoStage(int base, int k, float p, float s, int a, int cap) {
    // Example with base 51, k 20, p 50 and s 150: 1.5 * 71 = 106.5 is cut to 106, then 2.5 * 106 =
    // 265. Without the cut in between it would be 266.25 and end as 266, so merging the two steps
    // into one changes results.
    const float first = (p + 100.0f) / 100.0f * static_cast<float>(std::int64_t(base) + k);
    const std::int32_t f = TruncToInt(first);
    const std::int32_t g0 = TruncToInt((s + 100.0f) / 100.0f * static_cast<float>(f));
    // The addend is not scaled by either percentage, and the cap is applied last. There is no
    // lower bound here.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t(g0) + a, cap));
}

// The base points of the rate stats are stored in tenths or hundredths of a percent; the division
// is a float one, so a single use item's few points still count.
float speed(int base, float penalty, int buff) {
    // Base points are hundredths of a percent on top of 100: a base of 2500 with a penalty of 10
    // gives 115, and a buff of 100 lifts that to 215 before the cap.
    float v = static_cast<float>(base) / 100.0f + 100.0f - penalty;
    v = std::max(v, 50.0f);  // the floor comes before the buff, so a buffed deep stage still gains it
    v = v + static_cast<float>(buff);
    return std::min(v, static_cast<float>(Max::stat_AttackSpeed));
}

}  // namespace

// Set in the constructor, so the order is in place before awake or the first update runs.
Status::Status() { setExecutionOrder(kExecutionOrder); }

void Status::awake() {
    // The handle has to be set before the first run, because Recalculate does nothing without a
    // Database.
    db_ = HandleOf(Database::Instance());
    Recalculate();
}

void Status::update() { Recalculate(); }

void Status::Recalculate() {
    if (const Database* db = db_.get()) Recalculate(*db);
}

// StatCalculate must come last, since it reads the fields the other four write; run earlier, it
// would mix the last run's sums with the current base points. The first four do not depend on each
// other.
void Status::Recalculate(const Database& db) {
    EquipmentSum(db);
    CardSum(db);
    PrestigeLoad(db);
    ItemBookCount(db);
    StatCalculate(db);
}

void Status::EquipmentSum(const Database& db) {
    // One slot per equipment column. The slot numbers here must match the ones read back below, so
    // a new column needs a larger array, an addition in the loop and a store after it.
    std::int64_t t[10] = {};
    for (const auto& e : db.equipmentInfo) {
        if (!e) continue;
        // Called before itemDB is read; the row can still be null afterwards, which the check
        // below handles.
        e->LinkRow();
        const ItemTable* r = e->itemDB;
        if (!r) continue;  // an equipped id without a row adds nothing
        t[0] += r->attackPer;
        t[1] += r->defensePer;
        t[2] += r->hitRatePer;
        t[3] += r->hpMaxPer;
        t[4] += r->mpMaxPer;
        t[5] += r->critDamagePer;
        t[6] += r->damagePer;
        t[7] += r->normalMonsterDamagePer;
        t[8] += r->bossMonsterDamagePer;
        t[9] += r->ignoreDefPer;
    }
    // The clamp comes after the whole list is added, so the result does not depend on the order of
    // the items. With nothing equipped the fields become 0.
    equipAttackPer = sum(t[0]);
    equipDefensePer = sum(t[1]);
    equipHitRatePer = sum(t[2]);
    equipHpMaxPer = sum(t[3]);
    equipMpMaxPer = sum(t[4]);
    equipCritDamagePer = sum(t[5]);
    equipDamagePer = sum(t[6]);
    equipNormalMonsterDamagePer = sum(t[7]);
    equipBossMonsterDamagePer = sum(t[8]);
    equipIgnoreDefPer = sum(t[9]);
}

void Status::CardSum(const Database& db) {
    std::int64_t t[20] = {};
    for (const auto& c : db.cardInfo) {
        const CardTable* r = c ? c->cardDB : nullptr;
        if (!r) continue;  // a card without a row for its level adds nothing
        // Paired by position with the out array below: column i ends up in field i. All entries
        // have the same type, so the compiler will not notice a swapped pair; change both lists
        // together, along with the size 20.
        const int cols[20] = {r->attackPer,
                              r->defensePer,
                              r->hitRatePer,
                              r->hpMaxPer,
                              r->mpMaxPer,
                              r->critDamagePer,
                              r->damagePer,
                              r->skillDamagePer,
                              r->normalMonsterDamagePer,
                              r->bossMonsterDamagePer,
                              r->ignoreDefPer,
                              r->exp,
                              r->drop,
                              r->slowResist,
                              r->stageForce_1,
                              r->stageJump,
                              r->stagePer,
                              r->doubleChance,
                              r->potionTime,
                              r->skillChance};
        for (int i = 0; i < 20; ++i) t[i] += cols[i];
    }
    int* out[20] = {&cardAttackPer,
                    &cardDefensePer,
                    &cardHitRatePer,
                    &cardHpMaxPer,
                    &cardMpMaxPer,
                    &cardCritDamagePer,
                    &cardDamagePer,
                    &cardSkillDamagePer,
                    &cardNormalMonsterDamagePer,
                    &cardBossMonsterDamagePer,
                    &cardIgnoreDefPer,
                    &cardExp,
                    &cardDrop,
                    &cardSlowResist,
                    &cardStageForce_1,
                    &cardStageJump,
                    &cardStagePer,
                    &cardDoubleChance,
                    &cardPotionTime,
                    &cardSkillChance};
    // Runs even with no cards, which resets the card fields to 0 instead of leaving old sums.
    for (int i = 0; i < 20; ++i) *out[i] = sum(t[i]);
}

void Status::PrestigeLoad(const Database& db) {
    // Copied on every run, so the first percentage of each twoStage stat follows a changed
    // prestige at the next run.
    stat_AttackPrestige = db.stat_AttackPrestige;
    stat_DefensePrestige = db.stat_DefensePrestige;
    stat_HitRatePrestige = db.stat_HitRatePrestige;
    stat_HpMaxPrestige = db.stat_HpMaxPrestige;
    stat_MpMaxPrestige = db.stat_MpMaxPrestige;
    stat_CritDamagePrestige = db.stat_CritDamagePrestige;
    stat_DamagePrestige = db.stat_DamagePrestige;
    stat_SkillDamagePrestige = db.stat_SkillDamagePrestige;
    stat_NormalMonsterDamagePrestige = db.stat_NormalMonsterDamagePrestige;
    stat_BossMonsterDamagePrestige = db.stat_BossMonsterDamagePrestige;
    stat_IgnoreDefPrestige = db.stat_IgnoreDefPrestige;
    stat_SlowResistPrestige = db.stat_SlowResistPrestige;
    stat_StageForce_1Prestige = db.stat_StageForce_1Prestige;
}

void Status::ItemBookCount(const Database& db) {
    int n = 0;
    // Only a count of exactly 100 makes an entry complete. StatCalculate turns each complete entry
    // into a tenth of a point of the drop percentage.
    for (const auto& e : db.itemBookInfo)
        if (e && e->count == 100) ++n;
    itemBookComplete = n;
}

void Status::StatCalculate(const Database& db) {
    stat_Lv = db.stat_Lv;
    // Level 57 gives 5.7, which goes into the drop percentage below.
    stat_LvPer = static_cast<float>(stat_Lv) / 10.0f;
    stat_StageMax = db.stageMaxPrestige;

    // In 64 bits: the stage is clamped on load, but a subtraction from an unchecked int must not wrap.
    const std::int64_t s = db.stage;
    // Both penalties share this one cap.
    const float cap = static_cast<float>(Max::stat_PenaltySpeed);
    // Grows by 0.01 per stage: 0.01 at stage 5000 and 10 at stage 5999, before the cap. Below
    // stage 5000 it is 0.
    stat_PenaltySpeed = s >= 5000 ? std::min(static_cast<float>(s - 4999) / 100.0f, cap) : 0.0f;
    // The same slope from stage 3000 on, so at stage 6000 this one is 30.01 while the speed
    // penalty is 10.01, before the cap.
    stat_PenaltyStat = s >= 3000 ? std::min(static_cast<float>(s - 2999) / 100.0f, cap) : 0.0f;

    // The two-stage family. P and S are stored first, as floats, and the rule reads them back.
    auto family = [](float& pField, float& sField, int p, int s2, int base, int k, int a, int capValue) {
        // The fields hold the bare percentage, without the 100 that twoStage adds: a stored 50
        // means a factor of 1.5.
        pField = static_cast<float>(p);
        sField = static_cast<float>(s2);
        return twoStage(base, k, pField, sField, a, capValue);
    };
    // Attack alone has a fixed 100 in its second percentage, which doubles it before equipment and
    // cards count. The 20 joins the base points, so it is scaled by both percentages.
    stat_Attack = family(attack_Multiple, attack_Multiple_2, stat_AttackPrestige,
                         sum(equipAttackPer, cardAttackPer, 100), db.stat_Attack, 20, 0, Max::stat_Attack);
    // With no fixed points or addend, 0 base points give 0 defense whatever the percentages are.
    // Hit rate, ignore-defense, slow resist and stage force behave the same way.
    stat_Defense = family(defense_Multiple, defense_Multiple_2, stat_DefensePrestige,
                          sum(equipDefensePer, cardDefensePer), db.stat_Defense, 0, 0, Max::stat_Defense);
    stat_HitRate = family(hitRate_Multiple, hitRate_Multiple_2, stat_HitRatePrestige,
                          sum(equipHitRatePer, cardHitRatePer), db.stat_HitRate, 0, 0, Max::stat_HitRate);
    // The fixed 10 keeps the maximum above 0 for a player without base points; mana below does the
    // same.
    stat_HpMax = family(hpMax_Multiple, hpMax_Multiple_2, stat_HpMaxPrestige, sum(equipHpMaxPer, cardHpMaxPer),
                        db.stat_HpMax, 10, 0, Max::stat_HpMax);
    stat_MpMax = family(mpMax_Multiple, mpMax_Multiple_2, stat_MpMaxPrestige, sum(equipMpMaxPer, cardMpMaxPer),
                        db.stat_MpMax, 10, 0, Max::stat_MpMax);
    // The 135 is added after both percentages, so it is the value at 0 base points.
    stat_CritDamage =
        family(critDamage_Multiple, critDamage_Multiple_2, stat_CritDamagePrestige,
               sum(equipCritDamagePer, cardCritDamagePer), db.stat_CritDamage, 0, 135, Max::stat_CritDamage);
    // The division is an integer one: a best stage of 1234 adds 123 to the second percentage.
    stat_Damage =
        family(damage_Multiple, damage_Multiple_2, stat_DamagePrestige,
               sum(equipDamagePer, stat_StageMax / 10, cardDamagePer), db.stat_Damage, 0, 100, Max::stat_Damage);
    // Equipment has no skill damage column, so the second percentage comes from cards alone.
    stat_SkillDamage = family(skillDamage_Multiple, skillDamage_Multiple_2, stat_SkillDamagePrestige,
                              cardSkillDamagePer, db.stat_SkillDamage, 0, 100, Max::stat_SkillDamage);
    stat_NormalMonsterDamage =
        family(normalMonsterDamage_Multiple, normalMonsterDamage_Multiple_2, stat_NormalMonsterDamagePrestige,
               sum(equipNormalMonsterDamagePer, cardNormalMonsterDamagePer), db.stat_NormalMonsterDamage, 0, 100,
               Max::stat_NormalMonsterDamage);
    stat_BossMonsterDamage =
        family(bossMonsterDamage_Multiple, bossMonsterDamage_Multiple_2, stat_BossMonsterDamagePrestige,
               sum(equipBossMonsterDamagePer, cardBossMonsterDamagePer), db.stat_BossMonsterDamage, 0, 100,
               Max::stat_BossMonsterDamage);
    stat_IgnoreDef = family(ignoreDef_Multiple, ignoreDef_Multiple_2, stat_IgnoreDefPrestige,
                            sum(equipIgnoreDefPer, cardIgnoreDefPer), db.stat_IgnoreDef, 0, 0, Max::stat_IgnoreDef);

    // Base points are tenths here: 255 is 25.5 percent before the stage penalty, which can take
    // the rate down to 0 but not below.
    stat_CritRate = static_cast<float>(db.stat_CritRate) / 10.0f - stat_PenaltyStat;
    stat_CritRate = std::min(std::max(stat_CritRate, 0.0f), static_cast<float>(Max::stat_CritRate));

    stat_AttackSpeed = speed(db.stat_AttackSpeed, stat_PenaltySpeed, buff_AttackSpeed);
    stat_MoveSpeed = speed(db.stat_MoveSpeed, stat_PenaltySpeed, buff_MoveSpeed);
    stat_BulletSpeed = speed(db.stat_BulletSpeed, stat_PenaltySpeed, buff_BulletSpeed);

    // Hundredths here, unlike the critical rate: 255 base points are 2.55 percent.
    stat_Avoid = static_cast<float>(db.stat_Avoid) / 100.0f - stat_PenaltyStat;
    stat_Avoid = std::min(std::max(stat_Avoid, 0.0f), static_cast<float>(Max::stat_Avoid));

    exp_Multiple = static_cast<float>(cardExp) + 100.0f;
    // The floor of 50 limits what the penalty can take, and it applies before the multiplier.
    float v = std::max(static_cast<float>(db.stat_ExpRate) / 100.0f + 100.0f - stat_PenaltyStat, 50.0f);
    // With no base points, cards or penalty this is 100 * (100 + 100) / 100 = 200. The fraction is
    // cut off, so the float field holds a whole number.
    stat_ExpRate =
        static_cast<float>(std::min(TruncToInt(v * (exp_Multiple + 100.0f) / 100.0f), std::int32_t(Max::stat_ExpRate)));

    // Level 50, 20 from cards and 30 complete book entries give 5 + 20 + 3 + 150 = 178; with v at
    // 100 the drop stat is then 278 before its cap.
    drop_Multiple = stat_LvPer + static_cast<float>(cardDrop) + static_cast<float>(itemBookComplete) / 10.0f + 150.0f;
    v = std::max(static_cast<float>(db.stat_Drop) / 100.0f + 100.0f - stat_PenaltyStat, 50.0f);
    stat_Drop =
        static_cast<float>(std::min(TruncToInt(v * (drop_Multiple + 100.0f) / 100.0f), std::int32_t(Max::stat_Drop)));

    stat_SlowResist = family(slowResist_Multiple, slowResist_Multiple_2, stat_SlowResistPrestige, cardSlowResist,
                             db.stat_SlowResist, 0, 0, Max::stat_SlowResist);
    stat_StageForce_1 = family(stageForce_1_Multiple, stageForce_1_Multiple_2, stat_StageForce_1Prestige,
                               cardStageForce_1, db.stat_StageForce_1, 0, 0, Max::stat_StageForce_1);

    // These five are plain card sums with no base points, percentage or cap beyond the int clamp
    // in CardSum.
    stat_StageJump = cardStageJump;
    stat_StagePer = cardStagePer;
    stat_DoubleChance = cardDoubleChance;
    stat_PotionTime = cardPotionTime;
    stat_SkillChance = cardSkillChance;
}
