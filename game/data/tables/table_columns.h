/*
 * Lists the tables of the game's database as macros, an id and a column list for each, from which
 * the accessor code is generated. VELLUM_TABLE_ACCESSOR_BODY pastes the table name onto the
 * VELLUM_TABLE_ID_ and VELLUM_TABLE_COLUMNS_ prefixes and expands the list twice: into the
 * kColumns entries, and into the cached handle and getters of each column. The item and card lists
 * are expanded once more in table_rows.cpp to fill the row records. At run time tables and columns
 * are looked up by id, so the names serve only the generated code, the schema comparison and
 * messages.
 */
#pragma once
#include <cstdint>

// The table and column ids of the shipped table database, in stored column order. They must equal
// assets/tables/schema.json (a test compares the two); ids are fixed forever once shipped.
// Each column entry: X(Getter, column name, value type, "column id").
// `name` (every table) and `regist` (item) are stored but never read, so they have no entry.

#define VELLUM_TABLE_ID_recipe_Material "e841fb60627ae3ac99b48bd31cda0237"
// Entries follow one another without a separator, so the macro passed as X must end its own
// output: VELLUM_TABLE_COLUMN_SPEC closes with a comma, VELLUM_TABLE_COLUMN with a semicolon. A //
// note inside the list would swallow the entries after it, because continued lines are joined
// before comments are removed. Nothing here makes id unique: if two rows hold id 5, FindAll with a
// filter on GetId() == 5 returns both, while FindFirst gives the one stored first.
#define VELLUM_TABLE_COLUMNS_recipe_Material(X)                     \
    X(Id, id, std::int32_t, "3819e233ebbbb8638d50ec0a89137039")     \
    X(Item, item, std::int32_t, "563cb1d57bf7d46d92079687cfd79aae") \
    X(Quantity, quantity, std::int32_t, "7cb6bff2440224d7ac9e760e69db6ced")

// The part after the prefix must match the second argument of VELLUM_TABLE_ACCESSOR_BODY letter
// for letter, because it is pasted into the macro name. The string is parsed at compile time into
// kTableId.
#define VELLUM_TABLE_ID_item "ccc1918d93611150cb199b5e908ab678"
// X(Tier, tier, ...) gives D_item the members kTierColumnId, GetTierColumn() and GetTier(). Getter
// names must therefore differ within one table, and a getter called Table would hide the
// accessor's own GetTable(). Attack and AttackPer are separate columns with separate ids;
// SkillDamage has no Per partner here, though the card list has SkillDamagePer.
#define VELLUM_TABLE_COLUMNS_item(X)                                                                    \
    X(Id, id, std::int32_t, "153036316f646bcb36c4b27e77f099b4")                                         \
    X(Tier, tier, std::int32_t, "b3ac7184b2c6d8216e54a3d393541dc4")                                     \
    X(AttackPer, attackPer, std::int32_t, "e65c09fbd1d1ee62f7f2fb657a74f0a0")                           \
    X(DefensePer, defensePer, std::int32_t, "747e3e619b8097fcaef34c955ccd137a")                         \
    X(HitRatePer, hitRatePer, std::int32_t, "f0d334fe4eb5de3b409575709ca75cce")                         \
    X(HpMaxPer, hpMaxPer, std::int32_t, "fe1a3fcce0753bb267830024f28f1373")                             \
    X(MpMaxPer, mpMaxPer, std::int32_t, "9159f4d7083d123a7eadf1dfaf8f17a0")                             \
    X(CritDamagePer, critDamagePer, std::int32_t, "ca78750104354263dfb9415e7de24c99")                   \
    X(DamagePer, damagePer, std::int32_t, "0e67a4d96901cc732b708e24f39ffb61")                           \
    X(NormalMonsterDamagePer, normalMonsterDamagePer, std::int32_t, "ad62ac95f69de6b80344371fe6aad1da") \
    X(BossMonsterDamagePer, bossMonsterDamagePer, std::int32_t, "7a8c50abf33478bbe5c4bab6b6cf6a7e")     \
    X(IgnoreDefPer, ignoreDefPer, std::int32_t, "4bd6b178b73def2401fd4736a65f3b23")                     \
    X(Attack, attack, std::int32_t, "353076fabe25f523ab3ec87914b37712")                                 \
    X(Defense, defense, std::int32_t, "f6aabef5c312272613b0daa848a3948f")                               \
    X(HitRate, hitRate, std::int32_t, "32f7bd8fbcdc029517e2dade60395ed8")                               \
    X(HpMax, hpMax, std::int32_t, "87ae5376d1a6371d67bf352bb03f8590")                                   \
    X(MpMax, mpMax, std::int32_t, "4387d551f4b77cf62a20731ad9463b03")                                   \
    X(CritRate, critRate, std::int32_t, "12d58177e92c75ff57b042034b33fbe5")                             \
    X(CritDamage, critDamage, std::int32_t, "ac1e5bdb6fe01457ec779250a273dcdf")                         \
    X(Damage, damage, std::int32_t, "d12a02600692afdc3b8033ed90bf3391")                                 \
    X(SkillDamage, skillDamage, std::int32_t, "9e4e5ae8fbae51b5e0d08f7dcdc70380")                       \
    X(NormalMonsterDamage, normalMonsterDamage, std::int32_t, "f79c03e224dd37688f916efb5d50baa8")       \
    X(BossMonsterDamage, bossMonsterDamage, std::int32_t, "f98dd18dc7c0fe7ebd2f549e66f5b731")           \
    X(IgnoreDef, ignoreDef, std::int32_t, "7cf4fefd93a955f3f430e66ecc50c18a")                           \
    X(AttackSpeed, attackSpeed, std::int32_t, "197944fd05c34b75f97cb9a1bc28356b")                       \
    X(MoveSpeed, moveSpeed, std::int32_t, "51d8bee0a0248d27f01773f5aea081f5")                           \
    X(BulletSpeed, bulletSpeed, std::int32_t, "c4fef0eda6b7602c131cf317052762cc")                       \
    X(Avoid, avoid, std::int32_t, "5a5cb2af746bd9e28bf323f7399b4876")                                   \
    X(ExpRate, expRate, std::int32_t, "d52c0c4d02591c9397ff90bf7f84f750")                               \
    X(Drop, drop, std::int32_t, "f3150fd04285a7051fc305c808c9f9fe")                                     \
    X(SlowResist, slowResist, std::int32_t, "ac6dbfb4a13106a3f78edf0207ba65f7")                         \
    X(StageForce_1, stageForce_1, std::int32_t, "ccdbbd8332e1e9b330cc73ebc31d08a9")                     \
    X(HpRateRecover, hpRateRecover, std::int32_t, "1348a518926f47f1a74e3b08b4dfeae8")                   \
    X(MpRateRecover, mpRateRecover, std::int32_t, "2f5469607b798f83012084b00ec454dc")

#define VELLUM_TABLE_ID_recipe_Craft "49a80cf26d53e8af0524d99f26b3513f"
// The first three names match recipe_Material, but the ids differ, since a column is looked up by
// its own id together with its table. An entry copied from another list would still compile and
// then ask this table for a foreign column.
#define VELLUM_TABLE_COLUMNS_recipe_Craft(X)                                \
    X(Id, id, std::int32_t, "2c7f1ed4557a0adbf8105b4cfa865e2e")             \
    X(Item, item, std::int32_t, "a6aef90f5d6f20987cf13390838e84e4")         \
    X(Quantity, quantity, std::int32_t, "31431b8a504d1f1eb33689a9670c7a33") \
    X(Time, time, std::int32_t, "f985e2c8fb468ee8d58d80211ad5fea1")

#define VELLUM_TABLE_ID_card "4ee6f054ef29077253a638523cc14fea"
// Many names are shared with the item list, yet D_card and D_item are unrelated classes, each with
// its own handle caches. The suffix in StageForce_1 is part of the name, so its getter is
// GetStageForce_1().
#define VELLUM_TABLE_COLUMNS_card(X)                                                                    \
    X(Id, id, std::int32_t, "3a82012acfd1aaccf7781490737036bb")                                         \
    X(Tier, tier, std::int32_t, "e8e10cb12810e2ac65029b6516567b7d")                                     \
    X(Lv, lv, std::int32_t, "68f73031da9900ce5d975c5f1151361b")                                         \
    X(AttackPer, attackPer, std::int32_t, "e833e3c551453325fe9f48010b6ab02e")                           \
    X(DefensePer, defensePer, std::int32_t, "30c6e1275cf98cd0aeb9a81e4608efe1")                         \
    X(HitRatePer, hitRatePer, std::int32_t, "520ed8d822dbfd4b96412f64ca0aa53c")                         \
    X(HpMaxPer, hpMaxPer, std::int32_t, "72fbc717f03181c17276dd3f6b973fe3")                             \
    X(MpMaxPer, mpMaxPer, std::int32_t, "7baf38b6938168a3293886b4354a9edd")                             \
    X(CritDamagePer, critDamagePer, std::int32_t, "a16cf7dca8afd1cfdc065fbcbabba376")                   \
    X(DamagePer, damagePer, std::int32_t, "a72fe873bd28c6a6bcb950f6545e9e49")                           \
    X(SkillDamagePer, skillDamagePer, std::int32_t, "9815b1c6738300f6f35797fe0368fc66")                 \
    X(NormalMonsterDamagePer, normalMonsterDamagePer, std::int32_t, "f233c86818a1cad605f714f8d9fa4be6") \
    X(BossMonsterDamagePer, bossMonsterDamagePer, std::int32_t, "4db6db717e94a13fc2be45a387d14938")     \
    X(IgnoreDefPer, ignoreDefPer, std::int32_t, "52263ca80d84fd0653ef525a81cac0a3")                     \
    X(ExpRate, expRate, std::int32_t, "984d59222413b5989cc3545ef533c2e8")                               \
    X(Drop, drop, std::int32_t, "1b7d41f67add85f4dfd6861cea11d20d")                                     \
    X(SlowResist, slowResist, std::int32_t, "c56c8f21783c09aca8d71373324c3ba7")                         \
    X(StageForce_1, stageForce_1, std::int32_t, "057f469d8e0407c1ee2d43b4aa49b634")                     \
    X(StageJump, stageJump, std::int32_t, "06aee8ea9171ea1e30b847ba122a8f30")                           \
    X(StagePer, stagePer, std::int32_t, "e6d360009d02f895e2d6758207f44c9a")                             \
    X(DoubleChance, doubleChance, std::int32_t, "c7a3a130a1f5ce765945ce346a6ee9f7")                     \
    X(PotionTime, potionTime, std::int32_t, "40694a59e1aad42d8c0ce2b05b1dbd5f")                         \
    X(SkillChance, skillChance, std::int32_t, "d645a7b30155a239e84963f62a10fa27")

#define VELLUM_TABLE_ID_exp "bac6a3cd5bb9fcc28a22c0c18749f5f7"
// Exp is the one 64-bit column in these lists. The type given here becomes both the handle's type
// and the getter's return type, so GetExp() can return values above 2,147,483,647, which a 32-bit
// variable at the caller would not hold.
#define VELLUM_TABLE_COLUMNS_exp(X)                             \
    X(Lv, lv, std::int32_t, "e4ae76392613ed6198f5948a99fcce28") \
    X(Exp, exp, std::int64_t, "a79af60caeb1ac7c2e6fc01915e51414")

#define VELLUM_TABLE_ID_drop "901ab4af8aae6b2c1148dfcf83093780"
// Rate is the one float column. Its getter returns 0.0f when the column is missing, which a caller
// cannot tell from a stored zero.
#define VELLUM_TABLE_COLUMNS_drop(X)                                  \
    X(Item, item, std::int32_t, "dc19e4a4f0123fe1c8e217ffa9e07c1b")   \
    X(Stage, stage, std::int32_t, "fcfecd542931a0b6c68480ac0586f922") \
    X(Rate, rate, float, "e9c551379cbcf49d18984e73b2d5cb02")

#define VELLUM_TABLE_ID_dungeon "516c31f9842c7198b834d1e32e44c45d"
// Like exp and drop, this table has no Id entry, so code written against GetId() does not compile
// for D_dungeon. Rows may share a stage: FindAll with a stage filter returns every match, in
// stored order when no sort is given.
#define VELLUM_TABLE_COLUMNS_dungeon(X)                               \
    X(Stage, stage, std::int32_t, "8102d9942e36cbcfd586a5256edb20f5") \
    X(Item, item, std::int32_t, "5e2c27c166fc7f0b786986a90495a3c9")   \
    X(Quantity, quantity, std::int32_t, "6b0681e376db3c566a7b192afa0067a0")

#define VELLUM_TABLE_ID_playtime "6fc857ea914bb6e39fd0689fa677aa73"
// The getters match those of quest, so a template that uses GetId, GetRequire and GetQuantity
// accepts D_playtime and D_quest alike.
#define VELLUM_TABLE_COLUMNS_playtime(X)                                  \
    X(Id, id, std::int32_t, "f6086ebb480c653ec86216fa2be7d9ac")           \
    X(Require, require, std::int32_t, "e981e12e335575a0fd3b4e5a99568bd8") \
    X(Quantity, quantity, std::int32_t, "d3d48f361eec6d4dfa03b3ed533e447d")

#define VELLUM_TABLE_ID_daily_Reward "4463fa276748831e42a0aa053e440980"
// The capital R belongs to the macro name and to kTableName; writing daily_reward at the point of
// use would name a macro that does not exist.
#define VELLUM_TABLE_COLUMNS_daily_Reward(X)                    \
    X(Id, id, std::int32_t, "8f2b6d5476f0e30738764fdc797c82e8") \
    X(Quantity, quantity, std::int32_t, "7736ddd0c1021e5ad008d3bd14ceda04")

#define VELLUM_TABLE_ID_quest "ceaab7f95f6986b8dffc6f5c80483ae5"
// Names and types equal those of playtime, so the compiler would accept ids swapped between the
// two lists.
#define VELLUM_TABLE_COLUMNS_quest(X)                                     \
    X(Id, id, std::int32_t, "609d04f1ad82ebd96214f8355c92e9a0")           \
    X(Require, require, std::int32_t, "83783799e321aa6ccdc2abf793f97511") \
    X(Quantity, quantity, std::int32_t, "546420d34055c937249a53d3021f96c9")
