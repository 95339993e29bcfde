#include "game/battle/skill_unlock.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/skill_manager.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

void SkillUnlock::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    analytics_ = HandleOf(Singleton<AnalyticsReports>::Instance());
}

void SkillUnlock::onEnable() {
    if (SkillManager::ValidId(unlockId)) price = kPrices[unlockId];
    if (priceText) priceText->setText(std::to_string(price));
}

void SkillUnlock::Close() { gameObject().setActive(false); }

void SkillUnlock::Unlock() {
    Close();
    Database* db = db_.get();
    // A pop-up never opened for a real locked skill sells nothing: a second entry for one id, or an
    // id no skill has, would corrupt the record.
    if (!db || !SkillManager::ValidId(unlockId) || SkillManager::Find(*db, unlockId)) return;
    const int before = db->cash;
    if (!db->SpendCash(price)) {
        if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup("notEnough_Cash");
        return;
    }
    db->Save();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, db->cash, price, "unlock", "skill");
    db->skillInfo.push_back(std::make_shared<SkillInfo>(unlockId, 1));
    db->Save();
}
