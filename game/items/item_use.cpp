#include "game/items/item_use.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/num.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"
#include "game/ui/keypad_slider.h"
#include "game/ui/message.h"
#include "game/ui/sfx.h"

namespace {

// Which base point each flat column of a stat item raises, and the fixed cap of that stat. The
// percentage and recovery columns belong to equipment and potions and are never consumed.
struct StatColumn {
    int ItemTable::*column;
    int PlayerState::*stat;
    int cap;
};

const StatColumn kStatColumns[] = {
    {&ItemTable::attack, &PlayerState::stat_Attack, Max::stat_Attack},
    {&ItemTable::defense, &PlayerState::stat_Defense, Max::stat_Defense},
    {&ItemTable::hitRate, &PlayerState::stat_HitRate, Max::stat_HitRate},
    {&ItemTable::hpMax, &PlayerState::stat_HpMax, Max::stat_HpMax},
    {&ItemTable::mpMax, &PlayerState::stat_MpMax, Max::stat_MpMax},
    {&ItemTable::critRate, &PlayerState::stat_CritRate, Max::stat_CritRate},
    {&ItemTable::critDamage, &PlayerState::stat_CritDamage, Max::stat_CritDamage},
    {&ItemTable::damage, &PlayerState::stat_Damage, Max::stat_Damage},
    {&ItemTable::skillDamage, &PlayerState::stat_SkillDamage, Max::stat_SkillDamage},
    {&ItemTable::normalMonsterDamage, &PlayerState::stat_NormalMonsterDamage, Max::stat_NormalMonsterDamage},
    {&ItemTable::bossMonsterDamage, &PlayerState::stat_BossMonsterDamage, Max::stat_BossMonsterDamage},
    {&ItemTable::ignoreDef, &PlayerState::stat_IgnoreDef, Max::stat_IgnoreDef},
    {&ItemTable::attackSpeed, &PlayerState::stat_AttackSpeed, Max::stat_AttackSpeed},
    {&ItemTable::moveSpeed, &PlayerState::stat_MoveSpeed, Max::stat_MoveSpeed},
    {&ItemTable::bulletSpeed, &PlayerState::stat_BulletSpeed, Max::stat_BulletSpeed},
    {&ItemTable::avoid, &PlayerState::stat_Avoid, Max::stat_Avoid},
    {&ItemTable::exp, &PlayerState::stat_ExpRate, Max::stat_ExpRate},
    {&ItemTable::drop, &PlayerState::stat_Drop, Max::stat_Drop},
    {&ItemTable::slowResist, &PlayerState::stat_SlowResist, Max::stat_SlowResist},
    {&ItemTable::stageForce_1, &PlayerState::stat_StageForce_1, Max::stat_StageForce_1},
};

// In 64 bits: a large count times a large column must not wrap round below the cap.
std::int64_t raised(const PlayerState& state, const StatColumn& c, const ItemTable& row, int n) {
    return std::int64_t(state.*c.stat) + std::int64_t(n) * std::int64_t(row.*c.column);
}

}  // namespace

void ItemUse::awake() {
    if (!keypad) keypad = gameObject().getInChildren<Keypad_Slider>(true);
    sm_ = SM::Instance();
    store_ = Item::Instance();
    db_ = Database::Instance();
    sfx_ = SFX::Instance();
}

void ItemUse::Open() { gameObject().setActive(true); }
void ItemUse::Close() { gameObject().setActive(false); }

bool ItemUse::FitsCaps(const PlayerState& state, const ItemTable& row, int n) {
    for (const StatColumn& c : kStatColumns)
        if (row.*c.column != 0 && raised(state, c, row, n) > c.cap) return false;
    return true;
}

void ItemUse::Apply(PlayerState& state, const ItemTable& row, int n) {
    for (const StatColumn& c : kStatColumns)
        if (row.*c.column != 0)
            state.*c.stat = ClampToInt(std::min<std::int64_t>(raised(state, c, row, n), Max::stat_ItemUse));
}

void ItemUse::Use() {
    SM* sm = sm_.get();
    Item* store = store_.get();
    Database* db = db_.get();
    if (!sm || !VELLUM_WIRED(sm->itemPanel, SM::kOwner) || !store || !db || !keypad) return;
    const std::shared_ptr<ItemInfo> stack = sm->itemPanel->itemInfo;
    if (!stack) return;
    const int n = keypad->count;
    if (!store->QuantityCheckMinus(stack->id, n)) return;
    // Nothing to raise without a row, and consuming the units for nothing would lose them.
    if (!stack->itemDB) stack->LinkRow();
    const ItemTable* row = stack->itemDB;
    if (!row) return;
    // The whole use is refused when any one stat would pass its cap, even if the others would fit:
    // half a use would eat units for bonuses the player never sees.
    if (!FitsCaps(*db, *row, n)) {
        if (VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts("max_Stat");
        return;
    }
    const int id = stack->id;
    store->ItemMinus(id, n);
    Apply(*db, *row, n);
    // A report out of turn is ignored by the tutorial, so both can be sent whatever the step.
    if (id == progress::kTutorialPackItem) progress::TutorialProcess(progress::kTutorialUsePack);
    if (id == progress::kTutorialTonicItem) progress::TutorialProcess(progress::kTutorialUseTonic);
    db->Save();
    if (SFX* sfx = sfx_.get()) sfx->Play_Use();
    if (VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts("success_Use");
    Close();
}
