#include "game/battle/status.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

constexpr int kShield = 1010000;  // a row of the test item store, given 20 % defence here

// The interface scene's data object with a new game in it, and the current stats beside it.
class StatusScene : public data_test::DataScene {
protected:
    Status* status = nullptr;
    bool addStatus = true;

    void SetUp() override {
        DataScene::SetUp();
        for (auto& r : rows)
            if (r.id == kShield) r.defensePer = 20;
        start();
        if (addStatus) status = &app.scene().spawn("Status").add<Status>();
    }
    void recompute() { status->Recalculate(*db); }
};

TEST_F(StatusScene, NewGameGivesTheStartingStats) {
    // Computed at creation already: no reader sees zeros before the first frame.
    const Status& s = *status;
    EXPECT_EQ(s.stat_Lv, 1);
    EXPECT_EQ(s.stat_Attack, 40);
    EXPECT_EQ(s.stat_Defense, 0);
    EXPECT_EQ(s.stat_HitRate, 0);
    EXPECT_EQ(s.stat_HpMax, 10);
    EXPECT_EQ(s.stat_MpMax, 10);
    EXPECT_EQ(s.stat_CritDamage, 135);
    EXPECT_EQ(s.stat_Damage, 100);
    EXPECT_EQ(s.stat_SkillDamage, 100);
    EXPECT_EQ(s.stat_NormalMonsterDamage, 100);
    EXPECT_EQ(s.stat_BossMonsterDamage, 100);
    EXPECT_EQ(s.stat_AttackSpeed, 100.0f);
    EXPECT_EQ(s.stat_MoveSpeed, 100.0f);
    EXPECT_EQ(s.stat_BulletSpeed, 100.0f);
    EXPECT_EQ(s.stat_CritRate, 0.0f);
    EXPECT_EQ(s.stat_Avoid, 0.0f);
    EXPECT_EQ(s.stat_ExpRate, 200.0f);
    EXPECT_EQ(s.stat_Drop, 250.0f);
    EXPECT_EQ(s.drop_Multiple, 150.1f);
    EXPECT_EQ(s.attack_Multiple_2, 100.0f);
    EXPECT_EQ(s.stat_PenaltySpeed, 0.0f);
    EXPECT_EQ(s.stat_PenaltyStat, 0.0f);
}

struct DeepStageCase {
    const char* name;
    int stage;
    float penaltySpeed, penaltyStat;
    float speed, speedBuffed;
    float expRate, drop;
};
void PrintTo(const DeepStageCase& c, std::ostream* os) { *os << c.name; }
// Penalties are float divisions in binary32: (5000 - 2999) / 100 is 20.01f, not 20.01.
const DeepStageCase kDeepStages[] = {
    {"Stage2999", 2999, 0.0f, 0.0f, 100.0f, 200.0f, 200.0f, 250.0f},
    {"Stage3000", 3000, 0.0f, 0.01f, 100.0f, 200.0f, 199.0f, 250.0f},
    {"Stage5000", 5000, 0.01f, 20.01f, 99.99f, 99.99f + 100.0f, 159.0f, 200.0f},
    {"Stage10000", 10000, 50.01f, 70.01f, 50.0f, 150.0f, 100.0f, 125.0f},
};

class StatusDeepStage : public StatusScene, public ::testing::WithParamInterface<DeepStageCase> {};

TEST_P(StatusDeepStage, PenaltiesFloorsAndBuffs) {
    const auto& c = GetParam();
    db->stage = c.stage;
    db->stat_CritRate = 100;  // 10 % before the penalty
    db->stat_Avoid = 500;     // 5 % before the penalty
    recompute();
    EXPECT_EQ(status->stat_PenaltySpeed, c.penaltySpeed);
    EXPECT_EQ(status->stat_PenaltyStat, c.penaltyStat);
    EXPECT_EQ(status->stat_AttackSpeed, c.speed);
    EXPECT_EQ(status->stat_MoveSpeed, c.speed);
    EXPECT_EQ(status->stat_BulletSpeed, c.speed);
    EXPECT_EQ(status->stat_ExpRate, c.expRate);
    EXPECT_EQ(status->stat_Drop, c.drop);
    EXPECT_EQ(status->stat_CritRate, std::max(10.0f - c.penaltyStat, 0.0f));
    EXPECT_EQ(status->stat_Avoid, std::max(5.0f - c.penaltyStat, 0.0f));

    // The buff is added after the floor of 50, and the cap of 300 comes last.
    status->buff_AttackSpeed = status->buff_MoveSpeed = status->buff_BulletSpeed = 100;
    recompute();
    EXPECT_EQ(status->stat_AttackSpeed, c.speedBuffed);
    EXPECT_EQ(status->stat_MoveSpeed, c.speedBuffed);
    EXPECT_EQ(status->stat_BulletSpeed, c.speedBuffed);
    EXPECT_EQ(status->buff_MoveSpeed, 100) << "the buffs are the only fields that carry over";
}
INSTANTIATE_TEST_SUITE_P(Table, StatusDeepStage, ::testing::ValuesIn(kDeepStages), test_support::CaseName());

TEST_F(StatusScene, TwoStageRuleTruncatesInBinary32) {
    // 1.04f x 225 rounds to 233.99998f in single precision, so the first stage truncates to 233;
    // in double it would be 234.
    db->stat_Defense = 225;
    db->stat_DefensePrestige = 4;
    recompute();
    EXPECT_EQ(status->stat_Defense, 233);
    EXPECT_EQ(status->defense_Multiple, 4.0f);
}

TEST_F(StatusScene, EquipmentPercentagesApplyOnlyToAFirstStageAboveZero) {
    // Unlinked, as after loading: the computation links it against the item store itself.
    auto equipped = std::make_shared<ItemInfo>();
    equipped->id = kShield;
    equipped->quantity = 1;
    db->equipmentInfo.push_back(equipped);

    recompute();
    EXPECT_EQ(status->equipDefensePer, 20);
    EXPECT_EQ(status->defense_Multiple_2, 20.0f);
    EXPECT_EQ(status->stat_Defense, 0) << "no base defence: no percentage makes any";

    db->stat_Defense = 50;
    recompute();
    EXPECT_EQ(status->stat_Defense, 60);
}

TEST_F(StatusScene, AnEquippedIdWithoutARowAddsNothing) {
    db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1999999, 1));
    db->stat_Attack = 10;
    recompute();
    EXPECT_EQ(status->equipAttackPer, 0);
    EXPECT_EQ(status->stat_Attack, 60);
}

CardTable cardRow(int lv, int attackPer, int drop, int stageJump) {
    return CardTable::Of(
        {.id = 4000000, .tier = 1, .lv = lv, .attackPer = attackPer, .drop = drop, .stageJump = stageJump});
}

TEST_F(StatusScene, ACardCountsOnlyTheRowOfItsLevel) {
    std::vector<CardTable> table{cardRow(1, 10, 1, 1), cardRow(2, 20, 2, 2), cardRow(3, 40, 4, 4)};
    CardRowIndex index;
    for (const auto& r : table) index.add(r);
    db->cardInfo.push_back(std::make_shared<CardInfo>(4000000, 3, index));
    db->cardInfo.push_back(std::make_shared<CardInfo>(4999999, 1, index));  // no row: adds nothing
    recompute();
    EXPECT_EQ(status->cardAttackPer, 40);
    EXPECT_EQ(status->cardDrop, 4);
    EXPECT_EQ(status->stat_StageJump, 4);
    // (0 + 20) x (40 + 100 + 100) %.
    EXPECT_EQ(status->stat_Attack, 48);
    EXPECT_EQ(status->drop_Multiple, 154.1f);
}

TEST_F(StatusScene, FurthestPrestigedStageAddsOnePercentPerTenStages) {
    const std::pair<int, int> cases[] = {{9, 100}, {10, 101}, {19, 101}, {20, 102}};
    db->stat_Damage = 100;  // a first stage above 0, so the percentage shows
    for (auto [stageMax, damage] : cases) {
        db->stageMaxPrestige = stageMax;
        recompute();
        EXPECT_EQ(status->stat_Damage, damage + 100) << "stageMaxPrestige " << stageMax;
    }
}

TEST_F(StatusScene, OnlyBookEntriesAtExactlyOneHundredCount) {
    db->itemBookInfo = {std::make_shared<ItemBookInfo>(1, 99), std::make_shared<ItemBookInfo>(2, 100),
                        std::make_shared<ItemBookInfo>(3, 100), std::make_shared<ItemBookInfo>(4, 101)};
    recompute();
    EXPECT_EQ(status->itemBookComplete, 2);
    EXPECT_EQ(status->drop_Multiple, 0.1f + 0.0f + 0.2f + 150.0f);
}

TEST_F(StatusScene, HugeInputsLandOnTheCapsAndNeverWrap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    db->stat_Attack = kMax;
    db->stat_AttackPrestige = kMax;
    db->stat_CritDamage = kMax;  // truncates to the largest int, then the addend of 135 must not wrap
    db->stat_HpMax = kMax;
    db->stat_SlowResist = kMax;
    db->stat_CritRate = kMax;
    db->stat_Avoid = kMax;
    db->stat_AttackSpeed = kMax;
    db->stat_ExpRate = kMax;
    db->stat_Drop = kMax;
    recompute();
    EXPECT_EQ(status->stat_Attack, 10000000);
    EXPECT_EQ(status->stat_CritDamage, 10000000);
    EXPECT_EQ(status->stat_HpMax, 1000);
    EXPECT_EQ(status->stat_SlowResist, 10000000);
    EXPECT_EQ(status->stat_CritRate, 100.0f);
    EXPECT_EQ(status->stat_Avoid, 30.0f);
    EXPECT_EQ(status->stat_AttackSpeed, 300.0f);
    EXPECT_EQ(status->stat_ExpRate, 300.0f);
    EXPECT_EQ(status->stat_Drop, 300.0f);
}

// Reads the stats in its own per-frame hook, as every battle part does.
struct StatReader final : eng::Component {
    const Status* status = nullptr;
    std::vector<int> seen;
    void update() override { seen.push_back(status->stat_Defense); }
};

class StatusOrder : public StatusScene {
protected:
    StatusOrder() { addStatus = false; }
};

TEST_F(StatusOrder, RunsBeforeEveryOtherPerFrameHook) {
    // The reader exists before Status, so creation order alone would run it first.
    auto& reader = app.scene().spawn("Reader").add<StatReader>();
    status = &app.scene().spawn("Status").add<Status>();
    reader.status = status;
    app.step();
    db->stat_Defense = 7;
    app.step();
    EXPECT_EQ(reader.seen, (std::vector<int>{0, 7}));
}

}  // namespace
