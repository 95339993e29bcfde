#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/random/random.h"
#include "engine/render/sprite.h"
#include "game/battle/damage.h"
#include "game/battle/dungeon.h"
#include "game/battle/map_manager.h"
#include "game/battle/monster.h"
#include "game/battle/monster_drop.h"
#include "game/battle/monster_move.h"
#include "game/battle/monster_status.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/items/item_move.h"
#include "tests/game/data/data_fixture.h"

namespace battle_test {

// The interface scene's data object with a new game, the current stats, the dungeon flags and the
// drop roller, and on top a small stage scene: monster slots (off until a test turns them on), the
// pools a kill takes from, and the character with the damage rules on the stage manager's object.
// The stage manager itself stays disabled: these tests drive kills and hits by hand.
class MonsterScene : public data_test::DataScene {
protected:
    int monsterCount = 3;
    int particleCount = 2;
    int pickupCount = 2;
    std::vector<DropTable> dropRows;

    eng::ScriptedRandom rolls;
    Status* status = nullptr;
    Dungeon* dungeon = nullptr;
    MonsterDrop* drop = nullptr;
    Damage* damage = nullptr;
    Player* player = nullptr;
    eng::GameObject* monsters = nullptr;
    eng::GameObject* particles = nullptr;
    eng::GameObject* pickups = nullptr;

    void SetUp() override {
        DataScene::SetUp();
        app.setRandom(&rolls);
        app.scenes().registerBuilder("Map", [this](eng::Scene& s) { buildMap(s); });
    }
    void TearDown() override { app.setRandom(nullptr); }

    // Builds both scenes; call after changing the settings above.
    // `more` adds managers of the interface scene that a suite needs; the stage takes them when it wakes.
    void startBattle(const std::function<void(eng::Scene&)>& more = {}) {
        start();
        auto& ui = app.scene();
        status = &ui.spawn("Status").add<Status>();
        dungeon = &ui.spawn("Dungeon").add<Dungeon>();
        drop = &ui.spawn("MonsterDrop").add<MonsterDrop>(dropRows);
        if (more) more(ui);
        app.scenes().load("Map", eng::LoadMode::Additive);
        app.step();
    }

    Monster& monster(int i) { return *monsters->child(i)->get<Monster>(); }
    MonsterStatus& stats(int i) { return *monsters->child(i)->get<MonsterStatus>(); }
    // Turns a monster on; it sets itself up in the next frame's starts.
    Monster& spawn(int i) {
        monsters->child(i)->setActive(true);
        app.step();
        return monster(i);
    }
    int busy(const eng::GameObject* pool) const {
        int n = 0;
        for (std::size_t i = 0; i < pool->childCount(); ++i) n += pool->child(i)->activeSelf();
        return n;
    }

private:
    static eng::GameObject& poolOf(eng::Scene& s, const char* name, int n, void (*fill)(eng::GameObject&)) {
        auto& pool = s.spawn(name);
        for (int i = 0; i < n; ++i) {
            auto& m = pool.addChild(std::string(name) + "_" + std::to_string(i));
            fill(m);
            m.setActive(false);
        }
        return pool;
    }

    void buildMap(eng::Scene& s) {
        monsters = &poolOf(s, "Monsters", monsterCount, [](eng::GameObject& m) {
            m.add<eng::Sprite>();
            m.add<MonsterStatus>();
            m.add<MonsterMove>();
            m.add<Monster>();
        });
        particles = &poolOf(s, "Particles", particleCount, [](eng::GameObject& p) {
            p.add<eng::Sprite>();
            p.add<MonsterMove>();
        });
        pickups = &poolOf(s, "Items", pickupCount, [](eng::GameObject& p) {
            p.add<eng::Sprite>();
            p.add<ItemMove>();
        });
        poolOf(s, "Effects_2", 2, [](eng::GameObject&) {});
        auto& character = s.spawn("Player");
        player = &character.add<Player>();
        auto& stage = s.spawn("MapManager");
        auto& manager = stage.add<MapManager>();
        manager.player = player;
        manager.setEnabled(false);
        damage = &stage.add<Damage>();
    }
};

}  // namespace battle_test
