/*
 * Checks what box queries find in the physics world and when that world steps. AreaQuery builds
 * one row of monsters in SetUp; the query table and a hand-written test then look it over by owner
 * name, and since whole lists are compared, the order of the results counts too. The other tests
 * start from the empty stage of PhysicsScene and count steps and bodies, one of them across a swap
 * of the world service.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace physics_test;
using eng::BoxCollider;
using eng::Vec2;

std::vector<std::string> owners(const std::vector<eng::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
}

// A skill's area hit: three monsters in a row, a projectile and a switched-off monster at the middle one.
class AreaQuery : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        monster("m0", {0.0f, 0.0f});
        monster("m1", {1.0f, 0.0f});
        monster("m2", {2.0f, 0.0f});
        bullet("shot", {1.0f, 0.1f});
        // Sits exactly on m1, so a query that ignored the enabled flag would return it beside m1.
        monster("off", {1.0f, 0.0f}).get<BoxCollider>()->setEnabled(false);
        stepFrames(1);
    }
};

struct QueryCase {
    const char* name;
    Vec2 center;
    Vec2 size;
    std::uint16_t mask;
    std::vector<std::string> expected;
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// AreaQuery is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class AreaQueryTable : public AreaQuery, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(AreaQueryTable, FindsTheCollidersInTheBox) {
    const auto& c = GetParam();
    EXPECT_EQ(owners(world().overlapBox(c.center, c.size, c.mask)), c.expected);
}

// Monsters are 0.3 wide, so m0 ends at x 0.15 and m1 begins at 0.85. A box 0.69 wide at 0.5 spans
// 0.155 to 0.845 and still finds both across gaps of 0.005; at 0.6 it spans 0.2 to 0.8 and finds
// neither.
const QueryCase kQueries[] = {
    {"MiddleEveryCategory", {1.0f, 0.0f}, {0.5f, 0.5f}, eng::kAllCategories, {"m1", "shot"}},
    {"MiddleMonstersOnly", {1.0f, 0.0f}, {0.5f, 0.5f}, kMonster, {"m1"}},
    {"WideMonstersOnly", {1.0f, 0.0f}, {2.5f, 0.2f}, kMonster, {"m0", "m1", "m2"}},
    {"EdgeTouchesTheSkin", {0.5f, 0.0f}, {0.69f, 0.1f}, kMonster, {"m0", "m1"}},
    {"GapBetween", {0.5f, 0.0f}, {0.6f, 0.1f}, kMonster, {}},
    {"NoMask", {1.0f, 0.0f}, {0.5f, 0.5f}, 0, {}},
    {"ZeroSize", {1.0f, 0.0f}, {0.0f, 0.5f}, eng::kAllCategories, {}},
    {"NegativeSize", {1.0f, 0.0f}, {-1.0f, -1.0f}, eng::kAllCategories, {}},
};
INSTANTIATE_TEST_SUITE_P(Boxes, AreaQueryTable, ::testing::ValuesIn(kQueries), test_support::CaseName());

TEST_F(AreaQuery, SeesObjectsWhereTheGameJustPutThemAndSkipsLeavingOnes) {
    app.scene().findRoot("m0")->setPosition({1.0f, -0.1f});  // moved in the frame, no step since
    app.scene().findRoot("m1")->destroy();                   // still in the world until the frame ends
    EXPECT_EQ(owners(world().overlapBox({1.0f, 0.0f}, {0.5f, 0.5f}, kMonster)), (std::vector<std::string>{"m0"}));
    app.scene().findRoot("m2")->setActive(false);
    EXPECT_TRUE(world().overlapBox({2.0f, 0.0f}, {0.5f, 0.5f}).empty());
}

TEST_F(PhysicsScene, TinyOrInvalidBoxStillCollidesAsTheSmallestBox) {
    auto& o = app.scene().spawn("speck");
    o.setPosition({3.0f, 3.0f});
    o.add<BoxCollider>(BoxCollider::Settings{.size = {0.0f, std::numeric_limits<float>::quiet_NaN()},
                                             .offset = {std::numeric_limits<float>::infinity(), 0.0f}});
    EXPECT_EQ(owners(world().overlapBox({3.0f, 3.0f}, {0.001f, 0.001f})), (std::vector<std::string>{"speck"}));
    // This query starts at y 3.045, so the substitute box must reach less than 0.045 up from its
    // centre.
    EXPECT_TRUE(world().overlapBox({3.0f, 3.05f}, {0.01f, 0.01f}).empty());
}

// Steps are the world's own phase, after every fixedUpdate; a replaced world never steps again.
class StepProbe : public eng::Component {
public:
    StepProbe(std::vector<long long>& seen) : seen_(seen) {}
    void fixedUpdate() override { seen_.push_back(app().service<eng::PhysicsWorld>().stepCount()); }

private:
    std::vector<long long>& seen_;
};

TEST_F(PhysicsScene, StepsOncePerFixedStepAfterTheFixedUpdates) {
    std::vector<long long> seen;
    app.scene().spawn("probe").add<StepProbe>(seen);
    stepFrames(3);
    // The probe reads the count before its own frame's step, so it logs 0 first, while the world
    // stands at 3 after the third frame.
    EXPECT_EQ(seen, (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(world().stepCount(), 3);
}

TEST_F(PhysicsScene, ReplacedWorldStopsSteppingAndItsCollidersFallOutCleanly) {
    auto& shot = bullet("bullet", {0.0f, 0.0f});
    eng::PhysicsWorld& old = world();
    stepFrames(1);
    app.setService(std::make_shared<eng::PhysicsWorld>(app));
    // The new world is built before setService runs, while the old one still holds its memory, so
    // the two addresses cannot coincide.
    EXPECT_NE(&world(), &old);
    stepFrames(2);
    // The new world counts from zero; the first frame belonged to the old one.
    EXPECT_EQ(world().stepCount(), 2);
    shot.setActive(false);  // its fixture was in the old world: nothing to touch
    shot.setActive(true);
    EXPECT_EQ(world().bodyCount(), 1u);
}

}  // namespace
