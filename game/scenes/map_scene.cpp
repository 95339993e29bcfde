/*
 * Assembles the battle map: camera, scrolling background, monsters, player and object pools.
 * BuildMapScene creates the MapManager first, because the background rows and the player are
 * stored in its fields as they are built. The player and the monsters are made once and left
 * switched off; bullets, effects, particles and items come from pools filled here from templates.
 * Colliders share one set of category bits, and the sort-order constants fix what is drawn over
 * what, so a new kind of object needs a place in both schemes.
 */
#include "game/scenes/map_scene.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "game/battle/bullet.h"
#include "game/battle/damage.h"
#include "game/battle/effect.h"
#include "game/battle/game_object_pool.h"
#include "game/battle/lv_up_effect.h"
#include "game/battle/map_manager.h"
#include "game/battle/monster.h"
#include "game/battle/monster_drop.h"
#include "game/battle/monster_move.h"
#include "game/battle/monster_status.h"
#include "game/battle/particle_burst.h"
#include "game/battle/player.h"
#include "game/battle/player_attack.h"
#include "game/battle/player_body.h"
#include "game/battle/player_exp.h"
#include "game/items/item_move.h"
#include "game/scenes/skill_window.h"
#include "game/scenes/status_window.h"
#include "game/scenes/ui_scene.h"
#include "game/ui/scroll_tile.h"

namespace {

using eng::GameObject;
using eng::Vec2;

// Collision filter: the character's body and the projectiles touch monsters only.
constexpr std::uint16_t kCategoryPlayer = 0x0001;
// Masks are set in matching pairs: player and shots name the monster category, and monsters name
// both of them. Each category is a separate bit so that a mask can combine several.
constexpr std::uint16_t kCategoryMonster = 0x0002;
constexpr std::uint16_t kCategoryShot = 0x0004;

// World drawing order. Floating numbers take the orders from 1 up, so the stage stays below 0.
constexpr int kMonsterOrder = -8;
constexpr int kParticleOrder = -7;
constexpr int kPlayerOrder = -6;
constexpr int kShotOrder = -5;
constexpr int kEffectOrder = -4;
constexpr int kItemOrder = -3;
constexpr int kLvUpOrder = -2;

// The view: x -2 .. 2.2 fills the 720-pixel width; the stage band of the interface (below the HUD
// strip, above the bottom menu) spans world y 0 .. 3.2, with the ground line at about 0.6.
constexpr float kViewLeft = -2.0f;
constexpr float kViewRight = 2.2f;
constexpr float kCameraY = 0.0f;

// Background rows: picture aspect ratios of the generated art, laid out 4.8 units wide.
constexpr float kRowWidth = 4.8f;
struct RowLayout {
    const char* name;
    float height;
    float centreY;
};
// The index order is fixed: buildBackground assigns row 0 to sky, 1 to background and 2 to tile.
// Height and centre give the span: the sky is 1.7 ± 1.5, or 0.2 to 3.2, and the tile row is 0.3 ±
// 0.32, which puts its top at 0.62, near the ground line.
constexpr RowLayout kRows[] = {{"Sky", 3.0f, 1.7f}, {"Background", 1.92f, 1.62f}, {"Tile", 0.64f, 0.3f}};

// Builds a state from numbered pictures, from prefix0 up to count - 1. The state gets the name
// Effect::kState, so a caller that needs another name sets it afterwards, as the player's idle
// state does. Four frames at a rate of 20 run for 0.2 seconds.
eng::AnimationState frames(const std::string& prefix, int count, float rate, bool loop = false) {
    eng::AnimationState s;
    s.name = Effect::kState;
    for (int i = 0; i < count; ++i) s.frames.push_back({prefix + std::to_string(i), 0});
    s.frameRate = rate;
    s.loop = loop;
    return s;
}

eng::Sprite& sprite(GameObject& o, const std::string& picture, Vec2 size, int order) {
    auto& s = o.add<eng::Sprite>(picture);
    s.setSize(size);
    s.setSortingOrder(order);
    return s;
}

void setUpCamera(eng::App& app) {
    eng::Camera& cam = app.service<eng::RenderService>().camera();
    // 720 pixels over 4.2 units gives about 171.4 pixels per unit; the camera centre is then x =
    // 0.1.
    cam.pixelsPerUnit = eng::kLogicalWidth / (kViewRight - kViewLeft);
    cam.position = {(kViewLeft + kViewRight) * 0.5f, kCameraY};
}

void buildBackground(eng::Scene& scene, MapManager& manager) {
    auto& root = scene.spawn("Background");
    BuildMapBackground(root);
    ScrollTile* rows[3] = {nullptr, nullptr, nullptr};
    for (int r = 0; r < 3; ++r) {
        GameObject* row = root.findChild(kRows[r].name);
        // A row that is not found under the root is skipped, and its manager field ends up null.
        if (!row) continue;
        rows[r] = row->get<ScrollTile>();
        // Laid out edge to edge from a full width left of the view, so wrapping happens off-screen.
        for (std::size_t i = 0; i < row->childCount(); ++i) {
            GameObject& tile = *row->child(i);
            // Positions are centres. Tile 0 sits at -2 - 2.4 = -4.4 and spans -6.8 to -2; tile 1
            // at 0.4 spans -2 to 2.8 and so already covers the view up to 2.2.
            tile.setLocalPosition({kViewLeft - kRowWidth * 0.5f + kRowWidth * float(i), kRows[r].centreY});
            if (auto* s = tile.get<eng::Sprite>()) s->setSize({kRowWidth, kRows[r].height});
        }
    }
    manager.sky = rows[0];
    manager.background = rows[1];
    manager.tile = rows[2];
}

eng::Template lvUpTemplate() {
    return {"LvUpEffect", [](GameObject& o) {
                sprite(o, "Effect/LevelUp_0", {0.9f, 0.9f}, kLvUpOrder);
                o.add<eng::Animator>().addState(frames("Effect/LevelUp_", 6, 14.0f));
                o.add<LvUpEffect>();
            }};
}

Player& buildPlayer(eng::Scene& scene) {
    auto& o = scene.spawn("Player");
    o.setLocalPosition({Player::kSpawnX, Player::kSpawnY});
    sprite(o, "Player/Player_Idle_0", {0.4f, 0.48f}, kPlayerOrder);
    eng::AnimationState idle = frames("Player/Player_Idle_", 4, 6.0f, true);
    idle.name = "Idle";
    o.add<eng::Animator>().addState(std::move(idle));
    o.add<eng::RigidBody>(eng::BodyType::Dynamic);
    o.add<eng::BoxCollider>(eng::BoxCollider::Settings{
        .size = {0.26f, 0.4f}, .trigger = false, .category = kCategoryPlayer, .mask = kCategoryMonster});
    o.add<PlayerBody>();
    // Off until the character starts: turning it on starts the shooting routine.
    o.add<PlayerAttack>().setEnabled(false);
    auto& player = o.add<Player>();
    player.lvUpEffect = lvUpTemplate();
    o.setActive(false);  // the stage manager turns it on once the stage is set up
    return player;
}

// Creates the full set of Monster::kSlots objects up front, all inactive. Their bodies are
// kinematic, so contact forces do not move them, while the player's body is dynamic.
void buildMonsters(eng::Scene& scene) {
    auto& root = scene.spawn("Monsters");
    for (int i = 0; i < Monster::kSlots; ++i) {
        auto& m = root.addChild("Monster_" + std::to_string(i));
        sprite(m, "Monster/Monster_0", {0.44f, 0.44f}, kMonsterOrder);
        m.add<eng::RigidBody>(eng::BodyType::Kinematic);
        m.add<eng::BoxCollider>(eng::BoxCollider::Settings{.size = {0.3f, 0.36f},
                                                           .trigger = false,
                                                           .category = kCategoryMonster,
                                                           .mask = kCategoryPlayer | kCategoryShot});
        m.add<MonsterStatus>();
        m.add<MonsterMove>();
        m.add<Monster>();
        m.setActive(false);
    }
}

// Each pool gets a root of its own. Fill is called at once, so the pool is stocked while the scene
// is built rather than during play.
void pool(eng::Scene& scene, const char* name, eng::Template member, int num) {
    auto& p = scene.spawn(name).add<GameObjectPool>(std::move(member), num);
    p.Fill();
}

eng::Template bulletTemplate() {
    return {"Bullet", [](GameObject& o) {
                sprite(o, "Effect/Bullet", {0.16f, 0.16f}, kShotOrder);
                o.add<eng::RigidBody>(eng::BodyType::Kinematic);
                // As a trigger the bullet reports touching a monster without a physical push.
                o.add<eng::BoxCollider>(eng::BoxCollider::Settings{
                    .size = {0.12f, 0.12f}, .trigger = true, .category = kCategoryShot, .mask = kCategoryMonster});
                o.add<Bullet>().baseSprite = "Effect/Bullet";
            }};
}

eng::Template effectTemplate(const char* name, const std::string& prefix, float size) {
    // The prefix is copied into the lambda, which runs after this function has returned; a
    // reference would dangle. Effect sits on the parent, while the picture and its animator sit
    // together on the child.
    return {name, [prefix, size](GameObject& o) {
                o.add<Effect>();
                auto& anim = o.addChild("Animation");
                sprite(anim, prefix + "0", {size, size}, kEffectOrder);
                anim.add<eng::Animator>().addState(frames(prefix, 4, 20.0f));
            }};
}

eng::Template particleTemplate() {
    return {"Particle", [](GameObject& o) {
                sprite(o, "Monster/Monster_0", {0.44f, 0.44f}, kParticleOrder);
                // With the sprite on the object itself this makes seven: one at full monster size
                // and six small fragments, each on its own child.
                for (int i = 0; i < 6; ++i)
                    sprite(o.addChild("Fragment_" + std::to_string(i)), "Monster/Monster_0", {0.14f, 0.14f},
                           kParticleOrder);
                o.add<MonsterMove>();
                o.add<ParticleBurst>();
            }};
}

eng::Template itemTemplate() {
    return {"ItemMove", [](GameObject& o) {
                sprite(o, "", {0.24f, 0.24f}, kItemOrder);
                o.add<ItemMove>();
            }};
}

}  // namespace

void BuildMapScene(eng::Scene& scene) {
    setUpCamera(scene.app());

    auto& managerObject = scene.spawn("MapManager");
    auto& manager = managerObject.add<MapManager>();
    managerObject.add<Damage>();
    managerObject.add<MonsterDrop>();
    managerObject.add<PlayerExp>();

    buildBackground(scene, manager);
    buildMonsters(scene);
    manager.player = &buildPlayer(scene);

    pool(scene, "Bullets", bulletTemplate(), MapPoolSizes::bullets);
    // The two effect pools share one template builder and differ in pictures, size and count; both
    // play four frames.
    pool(scene, "Effects", effectTemplate("Effect", "Effect/Shot_", 0.3f), MapPoolSizes::effects);
    pool(scene, "Effects_2", effectTemplate("HitEffect", "Effect/Hit_", 0.36f), MapPoolSizes::effects_2);
    pool(scene, "Particles", particleTemplate(), MapPoolSizes::particles);
    pool(scene, "Items", itemTemplate(), MapPoolSizes::items);
    BuildMonsterBar(scene);
    BuildSkillStage(scene);
}
