#include "game/battle/monster_status.h"

#include <cstdint>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "game/battle/dungeon.h"
#include "game/data/num.h"

namespace {

bool dungeonRunning(const Dungeon* d) { return d && d->dungeon_Start; }

// The picture of stage s: its own when the game ships one, else the pictures repeat in a cycle.
// Without any monster picture the sprite stays empty and nothing is drawn.
std::string pictureFor(eng::App& app, int stage) {
    auto& assets = app.service<eng::Assets>();
    const std::int64_t index = std::int64_t(stage) - 1;
    std::string own = "Monster/Monster_" + std::to_string(index);
    if (assets.exists(own)) return own;
    const int n = assets.countUnder("Monster");
    if (n <= 0) return {};
    // A non-negative remainder: a stage of 0 or less must not ask for "Monster_-1".
    const std::int64_t cycled = ((index % n) + n) % n;
    return "Monster/Monster_" + std::to_string(cycled);
}

}  // namespace

void MonsterStatus::awake() { dungeon_ = HandleOf(Dungeon::Instance()); }

void MonsterStatus::Setting(int stage) { Setting(stage, dungeonRunning(dungeon_.get())); }

void MonsterStatus::Setting(int stage, bool dungeonRun) {
    if (eng::App* app = eng::App::current()) sprite = pictureFor(*app, stage);
    SetStats(stage, dungeonRun);
}

void MonsterStatus::SetStats(int stage, bool dungeonRun) {
    float m = 1.0f;
    const int r = stage % 100;
    if (r == 50 || r == 0) {
        type = kBoss;
        m = 1.2f;
    } else if (dungeonRun) {
        type = kBoss;
        m = 2.0f;
    } else {
        type = kNormal;
    }
    if (stage <= 0) return;

    // Squares of stage numbers in 64 bits: stage 46,341 and up would wrap an int.
    const std::int64_t s = stage;
    const float square = static_cast<float>(s * s);
    const std::int32_t base = TruncToInt((square / 5.0f + static_cast<float>(30 * s)) * m);
    hp = hpMax = TruncToInt(static_cast<float>(base) * 0.125f);
    attack = defense = hitRate = TruncToInt(square / 20.0f * m);
    if (s >= 800) {
        const std::int64_t d = s - 799;
        ignoreDef = TruncToInt(static_cast<float>(d * d) / 20.0f * m);
    }
    if (s >= 1000) {
        const std::int64_t d = s - 999;
        stageForce_1 = TruncToInt(static_cast<float>(d * d) / 20.0f * m);
    }
}
