#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "game/items/battle_views.h"

class Database;

// The stats the game plays with, derived from the player's stored state: base points, level,
// stage, prestige percentages, equipped items, owned cards and the item book. Everything that needs
// a stat in play reads these fields, never the base points of `Database`.
//
// Recomputed once at creation and then every frame, before any other per-frame hook, so no reader
// ever sees the zeros of an uncomputed frame. Nothing here is saved. Only the speed advertisement
// reward writes a field from outside: the three `buff_` speeds, which carry over between frames.
// Without a `Database` loaded the fields keep their last values.
class Status final : public eng::Component, public Singleton<Status>, public PotionStats {
public:
    // Earlier than every other per-frame hook of the game.
    static constexpr int kExecutionOrder = -1000000;

    Status();
    void awake() override;
    void update() override;

    // One full run of the five steps, in their fixed order. Public so tests and the first frame of
    // a scene can force a fresh computation; it reads the player state found when Status woke.
    void Recalculate();
    // The same against a given state (tests and benchmarks bring their own).
    void Recalculate(const Database& db);

    void EquipmentSum(const Database& db);
    void CardSum(const Database& db);
    void PrestigeLoad(const Database& db);
    void ItemBookCount(const Database& db);
    void StatCalculate(const Database& db);

    int HpMax() const override { return stat_HpMax; }
    int MpMax() const override { return stat_MpMax; }
    int PotionTime() const override { return stat_PotionTime; }

    int stat_Lv = 0;
    float stat_LvPer = 0.0f;
    int stat_StageMax = 0;
    float stat_PenaltySpeed = 0.0f;
    float stat_PenaltyStat = 0.0f;
    int stat_Attack = 0;
    int stat_Defense = 0;
    int stat_HitRate = 0;
    int stat_HpMax = 0;
    int stat_MpMax = 0;
    float stat_CritRate = 0.0f;
    int stat_CritDamage = 0;
    int stat_Damage = 0;
    int stat_SkillDamage = 0;
    int stat_NormalMonsterDamage = 0;
    int stat_BossMonsterDamage = 0;
    int stat_IgnoreDef = 0;
    float stat_AttackSpeed = 0.0f;
    float stat_MoveSpeed = 0.0f;
    float stat_BulletSpeed = 0.0f;
    float stat_Avoid = 0.0f;
    float stat_ExpRate = 0.0f;
    float stat_Drop = 0.0f;
    int stat_SlowResist = 0;
    int stat_StageForce_1 = 0;
    int stat_StageJump = 0;
    int stat_StagePer = 0;
    int stat_DoubleChance = 0;
    int stat_PotionTime = 0;
    int stat_SkillChance = 0;  // summed for completeness; no rule reads it

    int stat_AttackPrestige = 0, stat_DefensePrestige = 0, stat_HitRatePrestige = 0, stat_HpMaxPrestige = 0,
        stat_MpMaxPrestige = 0, stat_CritDamagePrestige = 0, stat_DamagePrestige = 0, stat_SkillDamagePrestige = 0,
        stat_NormalMonsterDamagePrestige = 0, stat_BossMonsterDamagePrestige = 0, stat_IgnoreDefPrestige = 0,
        stat_SlowResistPrestige = 0, stat_StageForce_1Prestige = 0;

    int equipAttackPer = 0, equipDefensePer = 0, equipHitRatePer = 0, equipHpMaxPer = 0, equipMpMaxPer = 0,
        equipCritDamagePer = 0, equipDamagePer = 0, equipNormalMonsterDamagePer = 0, equipBossMonsterDamagePer = 0,
        equipIgnoreDefPer = 0;

    int cardAttackPer = 0, cardDefensePer = 0, cardHitRatePer = 0, cardHpMaxPer = 0, cardMpMaxPer = 0,
        cardCritDamagePer = 0, cardDamagePer = 0, cardSkillDamagePer = 0, cardNormalMonsterDamagePer = 0,
        cardBossMonsterDamagePer = 0, cardIgnoreDefPer = 0, cardExp = 0, cardDrop = 0, cardSlowResist = 0,
        cardStageForce_1 = 0, cardStageJump = 0, cardStagePer = 0, cardDoubleChance = 0, cardPotionTime = 0,
        cardSkillChance = 0;

    int itemBookComplete = 0;

    // 100 while the speed advertisement reward runs, else 0. Written only by the advertisement timer.
    int buff_AttackSpeed = 0, buff_MoveSpeed = 0, buff_BulletSpeed = 0;

    // The percentages of the last run, shown by the stats panel.
    float attack_Multiple = 0, attack_Multiple_2 = 0, defense_Multiple = 0, defense_Multiple_2 = 0,
          hitRate_Multiple = 0, hitRate_Multiple_2 = 0, hpMax_Multiple = 0, hpMax_Multiple_2 = 0, mpMax_Multiple = 0,
          mpMax_Multiple_2 = 0, critDamage_Multiple = 0, critDamage_Multiple_2 = 0, damage_Multiple = 0,
          damage_Multiple_2 = 0, skillDamage_Multiple = 0, skillDamage_Multiple_2 = 0, normalMonsterDamage_Multiple = 0,
          normalMonsterDamage_Multiple_2 = 0, bossMonsterDamage_Multiple = 0, bossMonsterDamage_Multiple_2 = 0,
          ignoreDef_Multiple = 0, ignoreDef_Multiple_2 = 0;
    float exp_Multiple = 0, drop_Multiple = 0;
    float slowResist_Multiple = 0, slowResist_Multiple_2 = 0, stageForce_1_Multiple = 0, stageForce_1_Multiple_2 = 0;

private:
    eng::Handle<Database> db_;
};
