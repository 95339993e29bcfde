#include "game/battle/status_bar.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/monster_status.h"
#include "game/battle/player_exp.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/num.h"

namespace {

constexpr eng::Color kBossBar = eng::Color::fromBytes(223, 0, 230, 255);
constexpr eng::Color kNormalBar = eng::Color::fromBytes(230, 0, 60, 255);

// Looked up without the singleton's miss log: between two stage scenes the bars simply show nothing.
template <class T>
T* findManager() {
    eng::App* app = eng::App::current();
    return app ? app->find<T>() : nullptr;
}

// The monster places are looked up by name in every loaded scene, the bar's own first.
eng::GameObject* findMonsters(eng::GameObject& self) {
    if (eng::GameObject* m = self.scene().findRoot("Monsters")) return m;
    eng::App* app = eng::App::current();
    if (!app) return nullptr;
    eng::Scene* map = app->scenes().find("Map");
    return map ? map->findRoot("Monsters") : nullptr;
}

}  // namespace

StatusBar::Role StatusBar::RoleOf(std::string_view name) {
    if (name == "PlayerHP") return Role::PlayerHP;
    if (name == "PlayerMP") return Role::PlayerMP;
    if (name == "MonsterHP") return Role::MonsterHP;
    if (name == "PlayerEXP") return Role::PlayerEXP;
    return Role::None;
}

std::string StatusBar::PointsText(float value, float maximum) {
    return fmt::format("{}/{}", std::int64_t(value), std::int64_t(maximum));
}

std::string StatusBar::ExpText(float value, float maximum) {
    if (maximum == 0.0f) return "0.00 %";
    // Hundredths of a percent, truncated, so the bar never reads 100% before the level is done.
    const float hundredths = value / maximum * 100.0f * 100.0f;
    const double percent = double(TruncToInt(hundredths)) / 100.0;
    // A level just begun still shows some progress rather than a flat zero.
    if (percent < double(0.01f)) return "0.01 %";
    return fmt::format("{}%", percent);
}

eng::Color StatusBar::MonsterBarColor(int stage) {
    const int r = stage % 100;
    return (r == 0 || r == 50) ? kBossBar : kNormalBar;
}

void StatusBar::awake() {
    db_ = HandleOf(findManager<Database>());
    status_ = HandleOf(findManager<Status>());
}

void StatusBar::start() {
    slider_ = gameObject().get<eng::Slider>();
    text_ = gameObject().childCount() > 2 ? gameObject().child(2)->get<eng::Label>() : nullptr;
}

void StatusBar::update() {
    if (!slider_) return;
    switch (RoleOf(gameObject().name())) {
        case Role::PlayerHP:
        case Role::PlayerMP: {
            const Database* db = db_.get();
            const Status* status = status_.get();
            if (!db || !status) return;
            const bool hp = RoleOf(gameObject().name()) == Role::PlayerHP;
            showPoints(float(hp ? db->stat_Hp : db->stat_Mp), float(hp ? status->stat_HpMax : status->stat_MpMax));
            return;
        }
        case Role::MonsterHP: showMonster(); return;
        case Role::PlayerEXP: showExp(); return;
        case Role::None: return;
    }
}

void StatusBar::showPoints(float value, float maximum) {
    // Maximum first: the slider clamps the value to the range it has when the value is set.
    slider_->setMaxValue(maximum);
    slider_->setValue(value);
    if (text_) text_->setText(PointsText(slider_->value(), slider_->maxValue()));
}

void StatusBar::showMonster() {
    if (!monsters_) {
        if (eng::GameObject* m = findMonsters(gameObject())) monsters_ = m->handle();
    }
    const MonsterStatus* front = nullptr;
    if (eng::GameObject* m = monsters_.get()) {
        for (std::size_t i = 0; i < m->childCount() && !front; ++i) {
            eng::GameObject& place = *m->child(i);
            if (place.activeSelf()) front = place.get<MonsterStatus>();
        }
    }
    if (gameObject().childCount() > 1 && gameObject().child(1)->childCount() > 0) {
        if (auto* fill = gameObject().child(1)->child(0)->get<eng::Image>()) {
            // Follows the stage number even inside a dungeon run.
            if (const Database* db = db_.get()) fill->setColor(MonsterBarColor(db->stage));
        }
    }
    if (front) {
        showPoints(float(front->hp), float(front->hpMax));
    } else {
        // Between waves there is no monster to count: an empty bar, not "0/0".
        showPoints(0.0f, 0.0f);
        if (text_) text_->setText("");
    }
}

void StatusBar::showExp() {
    const Database* db = db_.get();
    if (!db) return;
    const PlayerExp* table = findManager<PlayerExp>();
    const ExpTable* row = table ? table->Find(db->stat_Lv) : nullptr;
    slider_->setMaxValue(row ? float(row->exp) : 0.0f);
    slider_->setValue(float(db->stat_Exp));
    if (text_) text_->setText(ExpText(slider_->value(), slider_->maxValue()));
}
