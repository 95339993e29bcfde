// The physics of a busy stage on its own: one fixed step per frame with a line of monsters walking
// in, the character standing, and shots flying through them, each one taken back and fired again
// once it is past the monsters, as the pool does. Bodies without dynamics meet only in the
// overlap pass after the Box2D step, so this is where that pass shows, against the step itself.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr std::uint16_t kPlayer = 0x1;
constexpr std::uint16_t kMonster = 0x2;
constexpr std::uint16_t kShot = 0x4;

// Counts the contacts of the shots, so the pass has someone to tell.
class HitCounter final : public eng::Component {
public:
    long long hits = 0;
    void onContactBegin(eng::Collider&, eng::Collider&) override { ++hits; }
};

struct Stage {
    eng::App app{eng::App::headless({.frameSeconds = eng::Time::kFixedDeltaTime, .seed = 1})};
    std::vector<eng::GameObject*> monsters;
    std::vector<eng::GameObject*> shots;

    explicit Stage(int shotCount) {
        app.scenes().registerBuilder("Stage", [](eng::Scene&) {});
        app.scenes().load("Stage");
        eng::Scene& scene = app.scene();
        auto& player = scene.spawn("Player");
        player.setPosition({-0.9f, 0.84f});
        player.add<eng::RigidBody>(eng::BodyType::Dynamic);
        player.add<eng::BoxCollider>(
            eng::BoxCollider::Settings{.size = {0.26f, 0.4f}, .category = kPlayer, .mask = kMonster});
        for (int i = 0; i < 10; ++i) {
            auto& m = scene.spawn("Monster_" + std::to_string(i));
            m.add<eng::RigidBody>(eng::BodyType::Kinematic);
            m.add<eng::BoxCollider>(
                eng::BoxCollider::Settings{.size = {0.3f, 0.36f}, .category = kMonster, .mask = kPlayer | kShot});
            monsters.push_back(&m);
        }
        for (int i = 0; i < shotCount; ++i) {
            auto& s = scene.spawn("Shot_" + std::to_string(i));
            s.setPosition({-0.6f + 2.0f * float(i) / float(shotCount), 0.83f});
            s.add<eng::RigidBody>(eng::BodyType::Kinematic).setVelocity({4.0f, 0.0f});
            s.add<eng::BoxCollider>(eng::BoxCollider::Settings{
                .size = {0.12f, 0.12f}, .trigger = true, .category = kShot, .mask = kMonster});
            s.add<HitCounter>();
            shots.push_back(&s);
        }
        placeMonsters();
    }

    void placeMonsters() {
        for (std::size_t i = 0; i < monsters.size(); ++i) monsters[i]->setPosition({0.5f + 0.1f * float(i), 0.84f});
    }

    void frame() {
        for (eng::GameObject* s : shots) {
            if (s->position().x < 1.4f) continue;
            s->setActive(false);
            s->setPosition({-0.6f, 0.83f});
            s->setActive(true);
            s->get<eng::RigidBody>()->setVelocity({4.0f, 0.0f});
        }
        for (eng::GameObject* m : monsters) m->get<eng::RigidBody>()->moveTo(m->position() - eng::Vec2{0.002f, 0.0f});
        if (monsters.front()->position().x < 0.0f) placeMonsters();
        app.step();
    }
};

void BM_PhysicsStage(benchmark::State& state) {
    Stage stage(int(state.range(0)));
    for (int i = 0; i < 60; ++i) stage.frame();
    auto hits = [&] {
        long long n = 0;
        for (eng::GameObject* s : stage.shots) n += s->get<HitCounter>()->hits;
        return n;
    };
    const long long before = hits();
    for (auto _ : state) stage.frame();
    state.counters["hits/step"] = benchmark::Counter(double(hits() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStage)->Arg(30)->Arg(120)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
