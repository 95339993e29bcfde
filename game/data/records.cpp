#include "game/data/records.h"

#include "game/data/singleton.h"
#include "game/data/utf8.h"
#include "game/items/item.h"
#include "game/progression/card.h"

ItemTable::ItemTable(int id, int tier, int attackPer, int defensePer, int hitRatePer, int hpMaxPer, int mpMaxPer,
                     int critDamagePer, int damagePer, int normalMonsterDamagePer, int bossMonsterDamagePer,
                     int ignoreDefPer, int attack, int defense, int hitRate, int hpMax, int mpMax, int critRate,
                     int critDamage, int damage, int skillDamage, int normalMonsterDamage, int bossMonsterDamage,
                     int ignoreDef, int attackSpeed, int moveSpeed, int bulletSpeed, int avoid, int exp, int drop,
                     int slowResist, int stageForce_1, int hpRateRecover, int mpRateRecover)
    : id(id),
      tier(tier),
      type_Big(id / 1000000),
      type_Small(id / 10000),
      icon("Item/" + std::to_string(id)),
      attackPer(attackPer),
      defensePer(defensePer),
      hitRatePer(hitRatePer),
      hpMaxPer(hpMaxPer),
      mpMaxPer(mpMaxPer),
      critDamagePer(critDamagePer),
      damagePer(damagePer),
      normalMonsterDamagePer(normalMonsterDamagePer),
      bossMonsterDamagePer(bossMonsterDamagePer),
      ignoreDefPer(ignoreDefPer),
      attack(attack),
      defense(defense),
      hitRate(hitRate),
      hpMax(hpMax),
      mpMax(mpMax),
      critRate(critRate),
      critDamage(critDamage),
      damage(damage),
      skillDamage(skillDamage),
      normalMonsterDamage(normalMonsterDamage),
      bossMonsterDamage(bossMonsterDamage),
      ignoreDef(ignoreDef),
      attackSpeed(attackSpeed),
      moveSpeed(moveSpeed),
      bulletSpeed(bulletSpeed),
      avoid(avoid),
      exp(exp),
      drop(drop),
      slowResist(slowResist),
      stageForce_1(stageForce_1),
      hpRateRecover(hpRateRecover),
      mpRateRecover(mpRateRecover) {}

CardTable::CardTable(int id, int tier, int lv, int attackPer, int defensePer, int hitRatePer, int hpMaxPer,
                     int mpMaxPer, int critDamagePer, int damagePer, int skillDamagePer,
                     int normalMonsterDamagePer, int bossMonsterDamagePer, int ignoreDefPer, int exp, int drop,
                     int slowResist, int stageForce_1, int stageJump, int stagePer, int doubleChance,
                     int potionTime, int skillChance)
    : id(id),
      tier(tier),
      lv(lv),
      icon("Card/" + std::to_string(id)),
      attackPer(attackPer),
      defensePer(defensePer),
      hitRatePer(hitRatePer),
      hpMaxPer(hpMaxPer),
      mpMaxPer(mpMaxPer),
      critDamagePer(critDamagePer),
      damagePer(damagePer),
      skillDamagePer(skillDamagePer),
      normalMonsterDamagePer(normalMonsterDamagePer),
      bossMonsterDamagePer(bossMonsterDamagePer),
      ignoreDefPer(ignoreDefPer),
      exp(exp),
      drop(drop),
      slowResist(slowResist),
      stageForce_1(stageForce_1),
      stageJump(stageJump),
      stagePer(stagePer),
      doubleChance(doubleChance),
      potionTime(potionTime),
      skillChance(skillChance) {}

ItemInfo::ItemInfo(int id, int quantity) : id(id), quantity(quantity) { LinkRow(); }

void ItemInfo::LinkRow() {
    // Quiet lookup: a stack built while no item store is loaded (a view's preview) just stays unlinked.
    eng::App* app = eng::App::current();
    const Item* store = app ? app->find<Item>() : nullptr;
    itemDB = store ? store->rowIndex().find(id) : nullptr;
}

CardInfo::CardInfo(int id, int lv) : id(id), lv(lv) { LinkRow(); }

void CardInfo::LinkRow() {
    eng::App* app = eng::App::current();
    const Card* cards = app ? app->find<Card>() : nullptr;
    cardDB = cards ? cards->rowIndex().find(id, lv) : nullptr;
}

RankInfo::RankInfo(std::string_view names, int stage) : names(MakeValidUtf8(names)), stage(stage) {}
