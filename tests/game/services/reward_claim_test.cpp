#include "game/services/reward_claim.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/database.h"
#include "game/data/max.h"
#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

// The one rule every cash reward is claimed by, on the player state alone: the claiming component
// hands in what it holds, so neither the windows nor the analytics log are needed to see what is
// paid, recorded and saved, and their absence must cost nothing but the notice and the report.
class CashClaim : public data_test::DataScene {
protected:
    int recorded = 0;
    int checkAtRecord = -1;  // what the claim had paid when the record ran

    void SetUp() override {
        DataScene::SetUp();
        start();
        ASSERT_TRUE(db);
    }
    std::string storedRecord() { return store->getString(Database::kDataKey, ""); }
    RewardClaim claim(bool due, int amount) {
        return ClaimCashReward(db, nullptr, nullptr, due, amount, "quest", [&] {
            ++recorded;
            checkAtRecord = db->cash;
            db->dailyReward_Check = 1;  // a change the claim's own save must carry
        });
    }
};

struct ClaimCase {
    const char* name;
    bool due;
    int cash, amount;
    RewardClaim result;
    int cashAfter;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }
constexpr ClaimCase kClaims[] = {
    {"NotDue", false, 100, 50, RewardClaim::NotDue, 100},
    {"Paid", true, 100, 50, RewardClaim::Paid, 150},
    {"FillsThePurseExactly", true, Max::cash - 50, 50, RewardClaim::Paid, Max::cash},
    {"OneTooManyForThePurse", true, Max::cash - 49, 50, RewardClaim::CashFull, Max::cash - 49},
    {"AFullPurse", true, Max::cash, 1, RewardClaim::CashFull, Max::cash},
};

class CashClaims : public CashClaim, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(CashClaims, PayRecordAndSaveOnlyWhatIsDueAndFits) {
    const ClaimCase& c = GetParam();
    db->Cash_Equal(c.cash);
    db->dailyReward_Check = 0;
    db->Save();
    const std::string before = storedRecord();

    EXPECT_EQ(claim(c.due, c.amount), c.result);
    EXPECT_EQ(db->cash, c.cashAfter);
    const bool paid = c.result == RewardClaim::Paid;
    EXPECT_EQ(recorded, paid ? 1 : 0) << "the record runs for a paid claim only";
    if (paid) {
        EXPECT_EQ(checkAtRecord, c.cashAfter) << "recorded after the cash was added";
        EXPECT_NE(storedRecord(), before) << "a paid claim saves, with what the record changed";
        const int savedCheck = db->dailyReward_Check;
        restart();
        EXPECT_EQ(db->cash, c.cashAfter);
        EXPECT_EQ(db->dailyReward_Check, savedCheck);
    } else {
        EXPECT_EQ(storedRecord(), before) << "a refused claim saves nothing";
    }
}
INSTANTIATE_TEST_SUITE_P(Table, CashClaims, ::testing::ValuesIn(kClaims), test_support::CaseName());

TEST_F(CashClaim, WithoutAPlayerStateNothingRuns) {
    bool ran = false;
    EXPECT_EQ(ClaimCashReward(nullptr, nullptr, nullptr, true, 50, "daily", [&] { ran = true; }), RewardClaim::NotDue);
    EXPECT_FALSE(ran);
}

}  // namespace
