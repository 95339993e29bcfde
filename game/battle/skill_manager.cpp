/*
 * Turns a tap on a skill into a cast, and shows or hides the skill panel through its canvas. Click
 * looks the skill up in the player's record, pays and saves the mana, starts the button's
 * cool-down and instantiates the skill's template at its spawn point. The static helpers hold no
 * state, so SkillRow and SkillUnlock use them for the same lookups and figures.
 */
#include "game/battle/skill_manager.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/battle/player.h"
#include "game/battle/skill_button.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/ui/message.h"
#include "game/ui/tab.h"

namespace {

constexpr eng::Vec2 kSpawn[SkillManager::kSkillCount] = {{-0.3f, 0.83f}, {0.85f, 0.83f}, {0.0f, 0.83f}, {0.9f, 0.83f},
                                                         {0.5f, 0.83f},  {0.9f, 0.83f},  {0.3f, 1.35f}};

// The character belongs to the stage scene, which is rebuilt often: looked up at every cast.
bool characterDown(eng::App& app) {
    const Player* p = app.find<Player>();
    // With no Player found the answer is false, so the cast goes ahead.
    return p && (p->die_Start || p->die_End);
}

}  // namespace

eng::Vec2 SkillManager::SpawnPosition(int id) { return ValidId(id) ? kSpawn[id] : eng::Vec2{0.0f, 0.0f}; }

// Skips null entries and returns the first match. The list keeps ownership; SkillRow::Click raises
// the level through this pointer.
SkillInfo* SkillManager::Find(const Database& db, int id) {
    for (const std::shared_ptr<SkillInfo>& s : db.skillInfo)
        if (s && s->id == id) return s.get();
    return nullptr;
}

void SkillManager::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
}

int SkillManager::OwnedLv(const Database* db, int id) {
    const SkillInfo* s = db ? Find(*db, id) : nullptr;
    return s ? s->lv : 0;
}

void SkillManager::Click(int id) {
    Database* db = db_.get();
    if (!db || !ValidId(id)) return;
    const SkillInfo* owned = Find(*db, id);
    if (!owned) {
        Open();
        return;
    }
    // Tested before the mana is charged, so a cast refused here costs nothing.
    if (characterDown(app())) return;
    // At level 3 the cost is 30, and exactly 30 mana is enough.
    const int cost = Cost(owned->lv);
    if (db->stat_Mp < cost) {
        if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts("skill_Mp");
        return;
    }
    db->stat_Mp -= cost;
    db->Save();

    if (eng::GameObject* b = skillButton[std::size_t(id)])
        if (auto* button = b->get<SkillButton>()) button->Cooltime();

    const eng::Template& t = skills[std::size_t(id)];
    if (!t.build) return;
    // Under the stage the point is local to that parent; with no stage registered it goes straight
    // to instantiate.
    if (eng::GameObject* parent = stage.get()) {
        eng::GameObject& o = app().instantiate(t, *parent);
        o.setLocalPosition(SpawnPosition(id));
    } else {
        app().instantiate(t, SpawnPosition(id));
    }
}

void SkillManager::Open() {
    if (Tab* tab = app().find<Tab>()) {
        for (std::size_t i = 0; i < tab->tabPanel.size(); ++i)
            if (tab->tabPanel[i] == &gameObject()) {
                tab->TabClick(int(i));
                return;
            }
    }
    // Reached when there is no tab bar or this panel is not among its tabs.
    if (auto* canvas = gameObject().get<eng::Canvas>()) canvas->setEnabled(true);
}

void SkillManager::Close() {
    if (auto* canvas = gameObject().get<eng::Canvas>()) canvas->setEnabled(false);
}

bool SkillManager::isOpen() const {
    const auto* canvas = gameObject().get<eng::Canvas>();
    // An enabled canvas on an inactive object still counts as closed.
    return canvas && canvas->enabled() && gameObject().activeInHierarchy();
}
