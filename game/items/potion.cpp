#include "game/items/potion.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/num.h"
#include "game/data/sm.h"
#include "game/items/battle_views.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"
#include "game/ui/sfx.h"

namespace {

constexpr eng::Color kShown{1, 1, 1, 1};
constexpr eng::Color kHidden{1, 1, 1, 0};

template <class T>
T* childPart(eng::GameObject& o, std::size_t i) {
    eng::GameObject* c = o.child(i);
    return c ? c->get<T>() : nullptr;
}

// The stage's character lives in the stage scene, which is rebuilt often: looked up at every tap.
bool characterDown(eng::App& app) {
    const CharacterView* p = app.find<CharacterView>();
    return p && p->CharacterDown();
}

// While the panel describes another item the quick-slots keep still, so a tap meant for the panel's
// window never drinks a potion by accident.
bool panelAllows(const SM* sm, int id) {
    const ItemPanel* panel = sm ? sm->itemPanel : nullptr;
    if (!panel || !panel->isOpen()) return true;
    return panel->itemInfo && panel->itemInfo->id == id;
}

// Restores percent % of max, truncated as the rules do in 32-bit floats, and never above max.
int healed(int now, int max, int percent) {
    const int h = TruncToInt(float(max) / 100.0f * float(percent));
    const std::int64_t sum = std::int64_t(now) + h;
    return sum > max ? max : ClampToInt(sum);
}

}  // namespace

void Potion::awake() {
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
    stats_ = HandleOf(Singleton<PotionStats>::Instance());
    sfx_ = HandleOf(SFX::Instance());
}

int Potion::assigned() const {
    const Database* db = db_.get();
    if (!db) return 0;
    return isHp() ? db->potionHP : db->potionMP;
}

void Potion::update() { Refresh(); }

void Potion::onDisable() {
    cooling = false;
    if (auto* overlay = childPart<eng::Image>(gameObject(), 1)) overlay->setFillAmount(0.0f);
}

void Potion::PotionUse() {
    if (characterDown(app())) return;
    Database* db = db_.get();
    Item* item = item_.get();
    const PotionStats* status = stats_.get();
    if (!db || !item || !status) return;
    const int id = assigned();
    ItemInfo* stack = item->Find(id);
    if (!stack || id == 0 || cooling || !panelAllows(sm_.get(), id)) return;

    stack->LinkRow();
    const ItemTable* row = stack->itemDB;
    const int bonus = status->PotionTime();
    if (row) {
        if (isHp()) db->stat_Hp = healed(db->stat_Hp, status->HpMax(), row->hpRateRecover);
        else db->stat_Mp = healed(db->stat_Mp, status->MpMax(), row->mpRateRecover);
    }
    if (SFX* sfx = sfx_.get()) sfx->Play_Potion();
    item->ItemMinus(id, 1);
    db->Save();
    startRoutine(CoolTime(kCoolSeconds - float(bonus)));
}

eng::Routine Potion::CoolTime(float wait) {
    auto* overlay = childPart<eng::Image>(gameObject(), 1);
    // A bonus of a whole minute or more leaves nothing to wait for; dividing by it would never end.
    if (!(wait > 0.0f)) {
        if (overlay) overlay->setFillAmount(0.0f);
        co_return;
    }
    cooling = true;
    float progress = 0.0f;
    float fill = 1.0f;
    while (fill > 0.0f) {
        progress += time().deltaTime / wait;
        fill = std::clamp(1.0f - progress, 0.0f, 1.0f);
        if (overlay) overlay->setFillAmount(fill);
        co_await eng::nextFrame();
    }
    cooling = false;
}

void Potion::Refresh() {
    eng::GameObject& o = gameObject();
    auto* icon = childPart<eng::Image>(o, 0);
    auto* count = childPart<eng::Label>(o, 2);
    const Item* item = item_.get();
    const int id = assigned();

    if (id == 0) {
        if (icon) {
            icon->clearSprite();
            icon->setColor(kHidden);
        }
        if (count) count->setText("");
        return;
    }
    if (ItemInfo* stack = item ? item->Find(id) : nullptr) {
        stack->LinkRow();
        // An entry at 0 is a display record's state, never the inventory's: keep the last picture.
        if (stack->quantity <= 0) return;
        if (icon) {
            if (stack->itemDB) icon->setSpritePath(stack->itemDB->icon);
            else icon->clearSprite();
            icon->setColor(kShown);
        }
        if (count) count->setText(std::to_string(stack->quantity));
        return;
    }
    // Run out: the assignment stays, so the quick-slot shows the picture with "0".
    const ItemTable* row = item ? item->rowIndex().find(id) : nullptr;
    if (icon) {
        if (row) icon->setSpritePath(row->icon);
        else icon->clearSprite();
        icon->setColor(kShown);
    }
    if (count) count->setText("0");
}
