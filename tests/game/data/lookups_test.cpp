/*
 * These tests check how game code finds shared objects through the running app: a component by its
 * type, an asset holder built on demand, and a review service. The fixture loads two scenes into a
 * headless app, and the tests then reload or unload one of them to see that lookups follow the
 * live scene instead of a remembered object. The review tests drive a request by hand, stepping
 * the app where a result has to arrive.
 */
#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "game/data/game_assets.h"
#include "game/data/review_prompt.h"
#include "game/data/singleton.h"

namespace {

class StageThing final : public eng::Component, public Singleton<StageThing> {};

class Lookups : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    // Map is loaded additively beside UI, so a test can replace or unload it on its own. Builders
    // must be registered before the loads that run them.
    void SetUp() override {
        app.scenes().registerBuilder("UI", [](eng::Scene& s) { s.spawn("ui"); });
        app.scenes().registerBuilder("Map", [](eng::Scene& s) { s.spawn("manager").add<StageThing>(); });
        app.scenes().load("UI");
        app.scenes().load("Map", eng::LoadMode::Additive);
    }
};

TEST_F(Lookups, AfterAStageReloadTheNewInstanceIsFound) {
    StageThing* before = StageThing::Instance();
    ASSERT_NE(before, nullptr);
    app.scenes().load("Map", eng::LoadMode::Additive);
    StageThing* after = StageThing::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // A single unload leaves nothing to find, so the reload above replaced the old instance and
    // did not add a second.
    app.scenes().unload("Map");
    EXPECT_EQ(StageThing::Instance(), nullptr);
}

TEST_F(Lookups, AssetHolderIsMadeOnceFromItsResourceAndAgainAfterItsSceneGoes) {
    int built = 0;
    app.setService(std::make_shared<GameAssetsResource>(
        GameAssetsResource{{"GameAssets", [&](eng::GameObject& o) {
                                ++built;
                                o.add<GameAssets>().pfDamagePopup = {"DamagePopup", [](eng::GameObject&) {}};
                            }}}));
    // The holder is created in the active scene; making Map active ties its life to Map, which the
    // reload below relies on.
    app.scenes().setActive(*app.scenes().find("Map"));
    GameAssets* first = GameAssets::i();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->pfDamagePopup);
    EXPECT_EQ(GameAssets::i(), first);
    EXPECT_EQ(built, 1);

    app.scenes().load("Map", eng::LoadMode::Additive);  // the holder went with the old stage scene
    app.scenes().setActive(*app.scenes().find("Map"));
    GameAssets* second = GameAssets::i();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(built, 2);
}

// A review service that refuses, to see that a failed request is dropped.
class RefusingReview final : public ReviewService {
public:
    int launches = 0;
    // Reports failure at once, before the call returns, with an empty review info.
    void requestReviewFlow(Done done) override { done(false, {}); }
    void launchReviewFlow(const ReviewInfo&) override { ++launches; }
};

TEST_F(Lookups, ReviewRequestLaunchesTheFlowOnceItCompletes) {
    ReviewPrompt::Request(app);
    auto* local = dynamic_cast<LocalReviewService*>(app.findService<ReviewService>());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->requests(), 1);
    EXPECT_EQ(local->launches(), 0);  // the game does not wait for the outcome
    // The completion arrives during a step of the app, so launches goes from 0 to 1 only here.
    app.step();
    EXPECT_EQ(local->launches(), 1);
}

TEST_F(Lookups, AFailedReviewRequestIsDropped) {
    auto refusing = std::make_shared<RefusingReview>();
    // The explicit template argument registers the object under the interface type; deduction
    // would file it under RefusingReview, where a lookup of ReviewService would not find it.
    app.setService<ReviewService>(refusing);
    ReviewPrompt::Request(app);
    app.step();
    EXPECT_EQ(refusing->launches, 0);
}

}  // namespace
