/*
 * Lets the player try out stat levels on a copy of the prestige balance and commit them together.
 * Open takes the copy, Plus and Minus move points between it and temp_Stat, and Apply is the step
 * that writes levels and spending to the record. Refresh derives totals and prices from the record
 * plus the pending levels, and Plus and Minus rely on those derived values being current.
 */
#include "game/progression/prestige_stat.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

// The position here is the row index used by the label arrays and by Plus and Minus, so reordering
// entries moves levels to other rows. The list needs kStats entries: a missing one would be a null
// member pointer that Refresh and Apply dereference.
const std::array<int PlayerState::*, PrestigeStat::kStats> PrestigeStat::kLevelFields = {
    &PlayerState::stat_AttackPrestige,
    &PlayerState::stat_DefensePrestige,
    &PlayerState::stat_HitRatePrestige,
    &PlayerState::stat_HpMaxPrestige,
    &PlayerState::stat_MpMaxPrestige,
    &PlayerState::stat_CritDamagePrestige,
    &PlayerState::stat_DamagePrestige,
    &PlayerState::stat_SkillDamagePrestige,
    &PlayerState::stat_NormalMonsterDamagePrestige,
    &PlayerState::stat_BossMonsterDamagePrestige,
    &PlayerState::stat_IgnoreDefPrestige,
    &PlayerState::stat_SlowResistPrestige,
    &PlayerState::stat_StageForce_1Prestige,
};

namespace {
bool validIndex(int index) { return index >= 0 && index < PrestigeStat::kStats; }
}  // namespace

void PrestigeStat::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
}

void PrestigeStat::update() { Refresh(); }

void PrestigeStat::Open() {
    gameObject().setActive(true);
    const Database* db = db_.get();
    prestigePoint = db ? db->prestige : 0;
    // Kept apart from prestigePoint so that Apply can tell what was spent from what the balance
    // was.
    balanceAtOpen_ = prestigePoint;
    temp_Stat.fill(0);
    Refresh();
}

void PrestigeStat::Close() { gameObject().setActive(false); }

void PrestigeStat::Refresh() {
    const Database* db = db_.get();
    if (tMProUGUI_Prestige) tMProUGUI_Prestige->setText(std::to_string(prestigePoint));
    const std::string need = LocalizedTerms::Prestige::prestige_Need() + " ";
    for (int i = 0; i < kStats; ++i) {
        const std::size_t k = std::size_t(i);
        total_Stat[k] = (db ? db->*kLevelFields[k] : 0) + temp_Stat[k];
        require_Stat[k] = int(Price(total_Stat[k]));
        if (eng::Label* l = tMProUGUI_Stat[k]) l->setText(std::to_string(total_Stat[k]) + "%");
        if (eng::Label* l = tMProUGUI_Temp_Stat[k]) l->setText(std::to_string(temp_Stat[k]));
        if (eng::Label* l = tMProUGUI_Require_Stat[k]) {
            l->setText(need + std::to_string(require_Stat[k]));
            l->setColor(prestigePoint < require_Stat[k] ? kTooDear : kAffordable);
        }
    }
}

// Both buttons refresh at once, so two taps in one frame each pay (or get back) the price of their
// own level rather than the one shown before the first.
void PrestigeStat::Plus(int index) {
    if (!validIndex(index)) return;
    const std::size_t k = std::size_t(index);
    if (prestigePoint < require_Stat[k]) return;
    prestigePoint -= require_Stat[k];
    ++temp_Stat[k];
    Refresh();
}

void PrestigeStat::Minus(int index) {
    if (!validIndex(index)) return;
    const std::size_t k = std::size_t(index);
    if (temp_Stat[k] <= 0) return;
    --temp_Stat[k];
    // total_Stat still holds the total from before the decrement, which is what the refund needs.
    // Going from 3 to 4 cost 3 * 3 + 3 = 12, and returning from 4 gives 3 * 4 = 12.
    prestigePoint += 3 * std::int64_t(total_Stat[k]);
    Refresh();
}

void PrestigeStat::Apply() {
    Database* db = db_.get();
    if (!db) return;
    // Only what this visit spent is taken: points a prestige added meanwhile stay in the balance.
    const std::int64_t spent = balanceAtOpen_ - prestigePoint;
    if (spent != 0) {
        db->SpendPrestigePoints(spent);
        if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner))
            sm->message->PopupShorts("prestige_StatApply");
    }
    for (int i = 0; i < kStats; ++i) db->*kLevelFields[std::size_t(i)] += temp_Stat[std::size_t(i)];
    db->Save();
    // The pending levels are now part of the applied ones; left in place, they would be counted
    // twice in the totals and added again by the next Apply. Taking the balance anew starts a
    // fresh visit in the open window.
    temp_Stat.fill(0);
    prestigePoint = db->prestige;
    balanceAtOpen_ = prestigePoint;
    Refresh();
}
