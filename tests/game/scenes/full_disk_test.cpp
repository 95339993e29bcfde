/*
 * Plays a normal game until its progress is stored, makes the memory store refuse saves, and later
 * lets it accept them again. In between, the live record changes on every frame, so the spacing of
 * the attempts comes from the game and not from a lack of things to save. The pop-up, the failure
 * counter and the game summary must agree on what was lost, and all of them must recover. A
 * separate table checks the rule that decides whether progress was lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/scenes/game_summary.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

// A store that starts refusing saves in the middle of play, as a disk that fills up does.
class FullDisk : public game_test::GameRun {
protected:
    // Its first child is the pop-up and its second the short notice; the two readers below depend
    // on that order.
    eng::GameObject* message() { return app().scenes().find("UI")->findRoot("Message"); }
    static std::string labelOf(eng::GameObject* o) {
        const eng::Label* label = o ? o->get<eng::Label>() : nullptr;
        return label ? label->text() : "";
    }
    std::string popupText() {
        eng::GameObject* popup = message()->child(0);
        if (!popup || !popup->activeSelf()) return "";
        return labelOf(popup->child(0) ? popup->child(0)->child(1) : nullptr);
    }
    std::string shortNoticeText() {
        eng::GameObject* notice = message()->child(1);
        if (!notice || !notice->activeSelf()) return "";
        return labelOf(notice->child(0));
    }
};

TEST_F(FullDisk, ThePlayerIsToldAndTheStoreIsNotAskedEveryFrame) {
    startGame();
    stepSeconds(2.0f);
    // Taken while saves still work; later checks compare against this copy to show that refused
    // saves leave the known stored progress alone.
    const Database::StoredProgress kept = db().stored();
    EXPECT_EQ(kept.stat_Lv, db().stat_Lv);

    memory->failSaves(true);
    db().stat_Exp += 1;  // something to save
    ASSERT_TRUE(stepUntil([&] { return db().saveFailing(); }, 5.0f));
    stepFrames(1);
    EXPECT_NE(popupText().find("could not be saved"), std::string::npos) << popupText();

    const long long failures = counter->failures();
    for (int i = 0; i < 30 * 64; ++i) {
        db().stat_Exp += 1;  // a save per frame wants to write
        app().step();
    }
    // Counted from the first failure, waits of 1, 2, 4 and 8 s put tries at about 1, 3, 7 and 15
    // s, and the next at 31 s. The 30 s loop therefore fits within 6, where a try per frame would
    // give 1920.
    EXPECT_LE(counter->failures() - failures, 6) << "1, 2, 4, 8 and 16 s apart, not every frame";
    EXPECT_EQ(db().stored(), kept);

    const GameSummary lost = CollectGameSummary(app(), counter.get());
    EXPECT_TRUE(lost.lastSaveFailed);
    EXPECT_TRUE(ProgressWasLost(lost));
    const std::string text = FormatGameSummary(lost);
    EXPECT_NE(text.find("the last save failed: the store holds level " + std::to_string(kept.stat_Lv) + ", stage " +
                        std::to_string(kept.stage)),
              std::string::npos)
        << text;

    // The end of the game tries at once, back-off or not.
    const long long before = counter->failures();
    LeaveGame(app());
    // Exactly one more failure: leaving ignores the current wait but does not keep retrying.
    EXPECT_EQ(counter->failures(), before + 1);

    memory->failSaves(false);
    // Nothing here asks for a save, so recovery comes from the game's own next try, and the time
    // allowed has to outlast the wait already running.
    ASSERT_TRUE(stepUntil([&] { return !db().saveFailing(); }, 70.0f));
    stepFrames(1);
    EXPECT_EQ(shortNoticeText(), "Saving works again.");
    EXPECT_EQ(db().stored().stat_Lv, db().stat_Lv);
    const GameSummary kept2 = CollectGameSummary(app(), counter.get());
    EXPECT_FALSE(ProgressWasLost(kept2));
    EXPECT_EQ(FormatGameSummary(kept2).find("last save failed"), std::string::npos);
}

TEST(GameSummaryLoss, AFailedRunIsOneThatDidNotKeepItsProgress) {
    struct Case {
        long long saves, failures;
        bool lastFailed, lost;
    };
    // The second and third rows have equal counts and differ only in the last attempt, so the
    // verdict cannot come from the number of failures.
    const Case cases[] = {
        {5, 0, false, false},  // every save reached the store
        {5, 3, false, false},  // failures, then a save that reached it at the end
        {5, 3, true, true},    // the last attempt failed
        {0, 3, true, true},    // none reached it
    };
    for (const Case& c : cases) {
        GameSummary s;
        s.saves = c.saves;
        s.saveFailures = c.failures;
        s.lastSaveFailed = c.lastFailed;
        EXPECT_EQ(ProgressWasLost(s), c.lost) << c.saves << " " << c.failures << " " << c.lastFailed;
    }
}

}  // namespace
