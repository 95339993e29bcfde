/*
 * Calls the drop roller by hand with scripted random numbers and checks what lands in the item
 * store and which pickup sprites fly. The drop rows and the pool size must be set before
 * startBattle(), which builds the scene from them; stats, stage and owned items are set after it.
 * A stage drop draws in a fixed order, so one value too many or too few shifts every later draw.
 * Dungeon rewards have no chance roll of their own, only the one for doubling.
 */
#include "game/battle/monster_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle/monster_test_scene.h"
#include "tests/support/case_names.h"

namespace {

using battle_test::MonsterScene;

constexpr int kGel = 3000000;  // rows of the test item store
constexpr int kOre = 3000003;
constexpr int kRare = 3000004;
constexpr int kNoRow = 3999999;      // a drop without an item row
constexpr float kTop = 10000000.0f;  // the highest roll: succeeds only at 100 % or more
// The lowest roll: it succeeds at any chance used here above 0, yet fails at exactly 0, because 1
// is greater than a limit of 0.
constexpr float kLow = 1.0f;

class Drops : public MonsterScene {
protected:
    // One dropping row: its roll, the double roll, the two sprite offsets, the sprite's own jitter.
    void dropping(float roll, float doubleRoll, float u = 0.0f, float w = 0.0f) {
        for (float v : {roll, doubleRoll, u, w, 0.0f}) rolls.pushFloat(v);
    }
    // An item without an entry counts as 0, so the tests need not tell a missing entry from an
    // empty one.
    int owned(int id) const {
        const ItemInfo* e = item->Find(id);
        return e ? e->quantity : 0;
    }
};

TEST_F(Drops, ARowRollsOnlyFromItsStageOn) {
    dropRows = {DropTable(kGel, 30, 100.0f)};
    startBattle();
    db->stage = 29;
    rolls.pushFloat(kLow);
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(rolls.floatsLeft(), 1u) << "a row not reached yet draws nothing";
    EXPECT_EQ(owned(kGel), 0);
    db->stage = 30;
    // The 1.0 that stage 29 left unread now serves as the row's own roll. These four follow it as
    // the double roll, the two offsets and the sprite's jitter.
    for (float v : {kTop, 0.0f, 0.0f, 0.0f}) rolls.pushFloat(v);  // the rest of this drop: no double
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kGel), 1);
}

// A rate of 5 with a drop stat of 200 makes 10 percent, so the limit is 10 x 100,000 = 1,000,000:
// that roll still drops and the next one does not.
struct ChanceCase {
    const char* name;
    float rate;
    float statDrop;
    float roll;
    bool drops;
};
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }
// rate x (stat_Drop / 100) percent, decided against roll <= chance x 100,000.
const ChanceCase kChances[] = {
    {"TenPercentAtItsEdge", 5.0f, 200.0f, 1000000.0f, true},
    {"TenPercentJustPast", 5.0f, 200.0f, 1000001.0f, false},
    {"AboveAHundredPercentAlways", 60.0f, 300.0f, kTop, true},  // 180 %
    {"OnePointFivePercentAtItsEdge", 0.6f, 250.0f, 150000.0f, true},
    {"OnePointFivePercentJustPast", 0.6f, 250.0f, 150001.0f, false},
};

class DropChance : public Drops, public ::testing::WithParamInterface<ChanceCase> {};
TEST_P(DropChance, Table) {
    const auto& c = GetParam();
    dropRows = {DropTable(kGel, 1, c.rate)};
    startBattle();
    status->stat_Drop = c.statDrop;
    // Five values are pushed even where the row misses; a miss reads only the first, so the
    // leftovers are not checked here.
    dropping(c.roll, kTop);
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kGel), c.drops ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Table, DropChance, ::testing::ValuesIn(kChances), test_support::CaseName());

TEST_F(Drops, EveryReachedRowRollsOnItsOwnAndDoublesIndependently) {
    dropRows = {DropTable(kGel, 1, 100.0f), DropTable(kOre, 1, 50.0f), DropTable(kRare, 1, 100.0f)};
    startBattle();
    // At 100 the chance equals the row's rate. With a stat of 250 the ore's 50 would become 125
    // percent and could not miss.
    status->stat_Drop = 100.0f;
    // The double limit is 50 x 100,000 = 5,000,000; the gel roll sits exactly on it and the rare
    // roll one past it.
    status->stat_DoubleChance = 50;
    dropping(kTop, 5000000.0f);   // gel, doubled
    rolls.pushFloat(5000001.0f);  // ore at 50 %: just missed, and nothing more is drawn for it
    dropping(kTop, 5000001.0f);   // rare, single
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kGel), 2);
    EXPECT_EQ(owned(kOre), 0);
    EXPECT_EQ(owned(kRare), 1);
}

// A drop fills the stack up to the limit and the rest is lost: 99 plus a doubled 2 gives 100, not
// 101. Simply cutting the total to the limit would take 20 items from the stack of 120.
struct ClipCase {
    const char* name;
    int before;  // owned before the drop (stack limit 100)
    bool doubled;
    int after;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
const ClipCase kClips[] = {
    {"RoomForBoth", 98, true, 100},
    {"DoubleWithRoomForOne", 99, true, 100},
    {"FullStackTakesNothing", 100, false, 100},
    // A stack above the limit (the limit was lowered) must not be cut by the drop.
    {"AboveTheLimitNeverShrinks", 120, true, 120},
};

class DropClip : public Drops, public ::testing::WithParamInterface<ClipCase> {};
TEST_P(DropClip, Table) {
    const auto& c = GetParam();
    dropRows = {DropTable(kGel, 1, 100.0f)};
    startBattle();
    // Emptied first so that the stack holds exactly the case's starting amount, whatever a new
    // game owns.
    item->itemInfo.clear();
    item->ItemPlus(kGel, c.before);
    status->stat_DoubleChance = c.doubled ? 100 : 0;
    // At 100 percent even the highest roll doubles, and at 0 percent even the lowest does not, so
    // the stat alone decides.
    dropping(kTop, c.doubled ? kTop : kLow);
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kGel), c.after);
}
INSTANTIATE_TEST_SUITE_P(Table, DropClip, ::testing::ValuesIn(kClips), test_support::CaseName());

TEST_F(Drops, WithoutAFreeSlotTheDropIsLostButTheSpriteStillFlies) {
    dropRows = {DropTable(kRare, 1, 100.0f)};
    startBattle();
    item->itemInfo.clear();
    // Each id is different, so every item takes a slot of its own and none is left for the drop.
    for (int i = 0; i < item->SlotLimit(); ++i) item->ItemPlus(1000 + i, 1);
    // Counted after the slots are filled, so that only saves made by the drop itself can change
    // it.
    const std::size_t saves = store->saveCount();
    dropping(kTop, kLow);
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kRare), 0);
    EXPECT_EQ(store->saveCount(), saves);
    EXPECT_EQ(busy(pickups), 1);
}

TEST_F(Drops, ThePickupSpriteStartsAtTheMonsterWithTheItemsPicture) {
    dropRows = {DropTable(kGel, 1, 100.0f), DropTable(kNoRow, 1, 100.0f)};
    startBattle();
    // The offsets are added to the drop point: 1.0 + 0.15 = 1.15 across and 0.8 - 0.15 = 0.65 up.
    dropping(kTop, kLow, 0.15f, -0.15f);
    dropping(kTop, kLow);
    drop->Drop(1.0f, 0.8f, 0.5f);
    eng::GameObject& first = *pickups->child(0);
    ASSERT_TRUE(first.activeSelf());
    EXPECT_FLOAT_EQ(first.position().x, 1.15f);
    EXPECT_FLOAT_EQ(first.position().y, 0.65f);
    EXPECT_EQ(first.get<ItemMove>()->speed, 0.5f);
    // The picture was there when the sprite switched on, which is when it is shown.
    EXPECT_EQ(first.get<eng::Sprite>()->picture(), item->rowIndex().find(kGel)->icon);
    // No row: nothing shown for it rather than the last drop's picture, and the item still counts.
    EXPECT_EQ(pickups->child(1)->get<eng::Sprite>()->picture(), "");
    EXPECT_EQ(owned(kNoRow), 1);
}

TEST_F(Drops, WithEveryPickupSpriteBusyTheItemStillCounts) {
    pickupCount = 1;
    dropRows = {DropTable(kGel, 1, 100.0f), DropTable(kOre, 1, 100.0f)};
    startBattle();
    dropping(kTop, kLow);
    // The two offsets are still drawn for the second row, so four values are read instead of five;
    // a fifth would be left over and fail the last check.
    for (float v : {kTop, kLow, 0.0f, 0.0f}) rolls.pushFloat(v);  // no sprite left: no jitter drawn
    drop->Drop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kGel), 1);
    EXPECT_EQ(owned(kOre), 1);
    EXPECT_EQ(rolls.floatsLeft(), 0u);
}

// The reward is three items, doubled to six, and clipped like a stage drop: 97 + 6 = 103 ends at
// 100.
struct RewardCase {
    const char* name;
    int before;
    bool doubled;
    int after;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
const RewardCase kRewards[] = {
    {"Single", 0, false, 3},
    {"Doubled", 0, true, 6},
    {"DoubledClippedToTheStack", 97, true, 100},
};

class DungeonReward : public Drops, public ::testing::WithParamInterface<RewardCase> {};
TEST_P(DungeonReward, Table) {
    const auto& c = GetParam();
    startBattle();
    // Set by hand, because the stage manager that would turn an entry request into a running
    // dungeon is disabled in this scene.
    dungeon->dungeon_Start = true;
    dungeon->dungeonNow = DungeonTable(30, kOre, 3);
    item->ItemPlus(kOre, c.before);
    status->stat_DoubleChance = c.doubled ? 100 : 0;
    rolls.pushFloat(c.doubled ? kTop : kLow);
    drop->DungeonDrop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kOre), c.after);
    eng::GameObject& sprite = *pickups->child(0);
    EXPECT_TRUE(sprite.activeSelf());
    // The reward's sprite starts exactly at the given point, without the offsets that a stage drop
    // adds.
    EXPECT_EQ(sprite.position(), (eng::Vec2{1.0f, 0.8f}));
    EXPECT_EQ(sprite.get<eng::Sprite>()->picture(), item->rowIndex().find(kOre)->icon)
        << "the picture is set before the sprite is switched on";
}
INSTANTIATE_TEST_SUITE_P(Table, DungeonReward, ::testing::ValuesIn(kRewards), test_support::CaseName());

// The count of saves is taken after the slots are full; with nothing added there is nothing to
// store, so it must not move.
TEST_F(Drops, ADungeonRewardWithoutASlotIsNeitherAddedNorSaved) {
    startBattle();
    dungeon->dungeon_Start = true;
    dungeon->dungeonNow = DungeonTable(30, kRare, 3);
    item->itemInfo.clear();
    for (int i = 0; i < item->SlotLimit(); ++i) item->ItemPlus(1000 + i, 1);
    const std::size_t saves = store->saveCount();
    drop->DungeonDrop(1.0f, 0.8f, 0.5f);
    EXPECT_EQ(owned(kRare), 0);
    EXPECT_EQ(store->saveCount(), saves);
}

}  // namespace
