#include "game/battle/skill_row.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/skill_manager.h"
#include "game/battle/skill_unlock.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/max.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

namespace {

void setChildText(eng::GameObject& o, std::size_t i, const std::string& text) {
    if (i >= o.childCount()) return;
    if (auto* l = o.child(i)->get<eng::Label>(); l && l->text() != text) l->setText(text);
}

Message* message(SM* sm) { return sm && VELLUM_WIRED(sm->message, SM::kOwner) ? sm->message : nullptr; }

}  // namespace

std::string SkillRow::CoolText(int seconds) {
    return LocalizedTerms::Skill::skill_Cooltime() + " " + std::to_string(seconds) + LocalizedTerms::Skill::skill_Sec();
}

void SkillRow::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
    analytics_ = Singleton<AnalyticsReports>::Instance();
    manager_ = SkillManager::Instance();
}

void SkillRow::update() {
    // The skill panel is hidden by its canvas nearly all the time, and five texts and two translated
    // terms a row each frame were spent on nobody. Hidden, a row redraws when its level changes, so
    // its texts always tell the owned level; shown, every frame, so a new language shows at once.
    const int owned = SkillManager::OwnedLv(db_.get(), id);
    if (owned == drawnLv_ && !shownChain_.shown(gameObject())) return;
    drawnLv_ = owned;
    Refresh();
}

void SkillRow::Refresh() {
    const int owned = SkillManager::OwnedLv(db_.get(), id);
    const int lv = owned > 0 ? owned : 1;
    eng::GameObject& o = gameObject();
    setChildText(o, 1, "Lv. " + std::to_string(lv));
    setChildText(o, 2, "MP. " + std::to_string(SkillManager::Cost(lv)));
    setChildText(o, 3, "MP. " + std::to_string(SkillManager::Cost(lv + 1)));
    setChildText(o, 4, CoolText(SkillManager::CoolSeconds(lv)));
    setChildText(o, 5, CoolText(SkillManager::CoolSeconds(lv + 1)));
    if (o.childCount() > 7) {
        eng::GameObject& lock = *o.child(7);
        const bool locked = owned == 0;
        if (lock.activeSelf() != locked) lock.setActive(locked);
    }
}

void SkillRow::Click() {
    Database* db = db_.get();
    if (!db) return;
    SkillInfo* entry = SkillManager::Find(*db, id);
    if (!entry) return;
    if (entry->lv >= Max::SkillLv) {
        if (Message* m = message(sm_.get())) m->PopupShorts("skill_Max");
        return;
    }
    const int before = db->cash;
    if (!db->SpendCash(kUpgradePrice)) {
        if (Message* m = message(sm_.get())) m->Popup("notEnough_Cash");
        return;
    }
    db->Save();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, db->cash, kUpgradePrice, "upgrade", "skill");
    entry->lv += 1;
    db->Save();
    if (Message* m = message(sm_.get())) m->PopupShorts("skill_Upgrade");
}

void SkillRow::Unlock() {
    SkillManager* manager = manager_.get();
    if (!manager || SkillManager::OwnedLv(db_.get(), id) > 0) return;
    if (eng::GameObject* popup = manager->unlockPopup) {
        if (auto* unlock = popup->get<SkillUnlock>()) unlock->unlockId = id;
        // Re-showing an open pop-up must read the new skill's price.
        if (popup->activeSelf()) popup->setActive(false);
        popup->setActive(true);
    }
    manager->Close();
}
