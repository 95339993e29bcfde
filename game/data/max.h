/*
 * Holds only compile-time int constants, so no instance is needed and a changed number reaches its
 * users when they are rebuilt. FitRecordToLimits clamps loaded records with several of them, so
 * lowering one of those also cuts down larger values in existing saves.
 */
#pragma once

// The fixed upper limits of the game. The Part of the game that enforces each one reads it from here.
struct Max {
    static constexpr int stat_Lv = 100;
    // The largest 32-bit int. Record fitting does not apply it: below stat_Lv stored experience
    // has no upper limit there, and at stat_Lv it becomes 0.
    static constexpr int stat_Exp = 2147483647;
    static constexpr int stat_Attack = 10000000;
    static constexpr int stat_Defense = 10000000;
    static constexpr int stat_HitRate = 10000000;
    static constexpr int stat_HpMax = 1000;
    static constexpr int stat_MpMax = 1000;
    static constexpr int stat_CritRate = 100;
    static constexpr int stat_CritDamage = 10000000;
    static constexpr int stat_Damage = 10000000;
    static constexpr int stat_SkillDamage = 10000000;
    static constexpr int stat_NormalMonsterDamage = 10000000;
    static constexpr int stat_BossMonsterDamage = 10000000;
    static constexpr int stat_IgnoreDef = 10000000;
    static constexpr int stat_AttackSpeed = 300;
    static constexpr int stat_MoveSpeed = 300;
    static constexpr int stat_BulletSpeed = 300;
    static constexpr int stat_Avoid = 30;
    static constexpr int stat_ExpRate = 300;
    static constexpr int stat_Drop = 300;
    static constexpr int stat_SlowResist = 10000000;
    static constexpr int stat_StageForce_1 = 10000000;
    static constexpr int stat_PenaltySpeed = 1000000000;
    static constexpr int stat_PenaltyStat = 1000000000;
    static constexpr int stat_ItemUse = 1000000000;
    static constexpr int stage = 10000;
    static constexpr int prestige = 999999999;
    static constexpr int cash = 99999;
    static constexpr int card = 5;
    static constexpr int slot = 20;
    static constexpr int stack = 20;
    // Record fitting applies time and quantity to machineInfo entries; the same fields of
    // machineListInfo get no upper limit.
    static constexpr int time = 9;
    static constexpr int quantity = 9;
    static constexpr int SkillLv = 25;
    static constexpr int finalDamage = 100000000;
};
