#include "game/progression/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/progress_events.h"
#include "engine/ui/ui_system.h"
#include "game/crafting/craft_tab.h"
#include "game/items/item_panel.h"
#include "game/items/item_use.h"
#include "game/items/slot.h"
#include "game/ui/keypad_slider.h"
#include "game/ui/message.h"
#include "tests/game/crafting/craft_fixture.h"

namespace {

constexpr int kPack = progress::kTutorialPackItem;
constexpr int kTonic = progress::kTutorialTonicItem;
constexpr int kTonicRecipe = 1;  // 3 x 3000000 make one tonic
constexpr int kGel = 3000000;

// A new game through the real item panel, item use and craft panel.
class TutorialRun : public craft_test::CraftScreen {
protected:
    Tutorial* tutorial = nullptr;

    void SetUp() override {
        CraftScreen::SetUp();
        begin();
    }
    void begin() {
        start();
        tutorial = Tutorial::Instance();
        ASSERT_NE(tutorial, nullptr);
    }
    // The next start of the game over the same store.
    void restart() {
        logs.lines.clear();
        begin();
    }
    // Opens the owned stack in the item panel, the use pop-up from it, and confirms one unit.
    void use(int id) {
        std::shared_ptr<ItemInfo> stack;
        for (auto& e : item->itemInfo)
            if (e->id == id) stack = e;
        ASSERT_NE(stack, nullptr) << "no stack of " << id;
        sm->itemPanel->itemInfo = stack;
        sm->itemPanel->slotNum = Slot::kInventory;
        sm->itemPanel->Open();
        frames(1);
        sm->itemUse->Open();
        frames(1);
        sm->itemUse->keypad->count = 1;
        sm->itemUse->Use();
        frames(1);
    }
    void craftTonic() {
        item->ItemPlus(kGel, 3);
        tabBar().TabClick(kCraftTab);
        frames(1);
        openOn(kTonicRecipe);
        panel->Make();
        frames(1);
    }
    std::string text() const { return tutorial->tutorialText->text(); }
    static std::string stepText(int step) { return TranslateTerm(TermKeys::tutorial(step)); }
    bool hidden() const {
        return !tutorial->enabled() && !tutorial->gameObject().get<eng::Image>()->enabled() &&
               !tutorial->tutorialText->gameObject().activeSelf() && !tutorial->arrow->activeSelf();
    }
    // Whether `fn` wrote the record (see the quest tests for the trick).
    template <class F>
    bool saves(F fn) {
        ++db->stageMax;
        const std::string before = stored();
        fn();
        return stored() != before;
    }
    int missingTerms() const { return logs.count("warn i18n"); }

    // After a frame, the arrow's tip hangs over the middle of `target`'s top edge (it bobs up to 100
    // pixels above it).
    ::testing::AssertionResult pointsAt(eng::GameObject& target, const char* what) {
        frames(1);
        const eng::RectF a = eng::uiFrameOf(*tutorial->arrow).screenRect();
        const eng::RectF t = eng::uiFrameOf(target).screenRect();
        const float tip = a.y + a.h;
        if (std::abs((a.x + a.w / 2) - (t.x + t.w / 2)) <= 1.0f && tip <= t.y && tip >= t.y - 110.0f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the arrow's tip is at (" << a.x + a.w / 2 << ", " << tip << "), "
                                             << what << " at x " << t.x << " to " << t.x + t.w << ", top " << t.y;
    }
    eng::GameObject& inventorySlotOf(int id) {
        std::vector<Slot*> slots;
        tabBar().tabPanel[1]->getAllInChildren<Slot>(slots);
        for (Slot* s : slots)
            if (s->itemInfo && s->itemInfo->id == id) return s->gameObject();
        ADD_FAILURE() << "no slot shows " << id;
        return *tabBar().tab[1];
    }
};

// Each step points first at the tab to open, then inside it at the slot or row the step asks for.
TEST_F(TutorialRun, TheArrowPointsAtTheTabThenTheSlotOrRowOfEachStep) {
    constexpr int kInventoryTab = 1;
    EXPECT_TRUE(pointsAt(*tabBar().tab[kInventoryTab], "the inventory tab"));
    tabBar().TabClick(kInventoryTab);
    EXPECT_TRUE(pointsAt(inventorySlotOf(kPack), "the starting pack's slot"));

    use(kPack);
    EXPECT_TRUE(pointsAt(*tabBar().tab[kCraftTab], "the craft tab"));
    tabBar().TabClick(kCraftTab);
    CraftTab* tabs = app.find<CraftTab>();
    ASSERT_NE(tabs, nullptr);
    tabs->Click(0);
    EXPECT_TRUE(pointsAt(*tabs->gameObject().child(1), "the craft screen's potions tab"));
    tabs->Click(1);
    EXPECT_TRUE(pointsAt(row(kTonicRecipe).gameObject(), "the Guard Tonic's row"));

    craftTonic();
    ASSERT_EQ(db->tutorial, 2);
    EXPECT_TRUE(pointsAt(*tabBar().tab[kInventoryTab], "the inventory tab"));
    tabBar().TabClick(kInventoryTab);
    frames(1);  // the new stack's slot is made as the inventory shows
    EXPECT_TRUE(pointsAt(inventorySlotOf(kTonic), "the tonic's slot"));
}

TEST_F(TutorialRun, ThreeStepsThroughTheRealItemUseAndCraftPanelEndWithOnePopup) {
    EXPECT_EQ(db->tutorial, 0);
    EXPECT_TRUE(tutorial->shown());
    EXPECT_EQ(text(), stepText(0));
    EXPECT_TRUE(tutorial->arrow->activeSelf());

    EXPECT_TRUE(saves([&] { use(kPack); }));  // the new game's pack
    EXPECT_EQ(db->tutorial, 1);
    EXPECT_EQ(text(), stepText(1));

    craftTonic();
    EXPECT_EQ(owned(kTonic), 1);
    EXPECT_EQ(db->tutorial, 2);
    EXPECT_EQ(text(), stepText(2));

    use(kTonic);
    EXPECT_EQ(db->tutorial, 3);
    EXPECT_TRUE(db->tutorialEnd);
    EXPECT_EQ(popupText(), messageText("tutorial_End"));
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(tutorial->shown());
    sm->message->Close();

    // Ended: nothing brings the pop-up back, whatever is reported.
    item->ItemPlus(kTonic, 1);
    use(kTonic);
    for (int step = 0; step <= 3; ++step) progress::TutorialProcess(step);
    frames(1);
    EXPECT_EQ(db->tutorial, 3);
    EXPECT_EQ(popupText(), "");

    restart();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(popupText(), "");
    EXPECT_EQ(missingTerms(), 0);
}

TEST_F(TutorialRun, ReportsOutOfTurnChangeAndSaveNothing) {
    craftTonic();  // at step 0
    EXPECT_EQ(owned(kTonic), 1);
    EXPECT_EQ(db->tutorial, 0);
    EXPECT_EQ(text(), stepText(0));

    use(kPack);
    ASSERT_EQ(db->tutorial, 1);
    EXPECT_FALSE(saves([&] { progress::TutorialProcess(progress::kTutorialUseTonic); }));
    EXPECT_FALSE(saves([&] { progress::TutorialProcess(progress::kTutorialUsePack); }));
    use(kTonic);  // the tonic made at step 0: using it at step 1 does nothing for the tutorial
    EXPECT_EQ(db->tutorial, 1);
    EXPECT_EQ(text(), stepText(1));
    EXPECT_EQ(popupText(), "");
}

TEST_F(TutorialRun, ARestartShowsTheSavedStep) {
    use(kPack);
    restart();
    EXPECT_EQ(db->tutorial, 1);
    EXPECT_TRUE(tutorial->shown());
    EXPECT_EQ(text(), stepText(1));
    craftTonic();  // the rebuilt overlay is the one that hears the reports now
    EXPECT_EQ(db->tutorial, 2);
    EXPECT_EQ(text(), stepText(2));
}

struct SavedStepCase {
    const char* name;
    int step;
};
void PrintTo(const SavedStepCase& c, std::ostream* os) { *os << c.name; }
class TutorialSavedStep : public TutorialRun, public ::testing::WithParamInterface<SavedStepCase> {};
// A step of 3 saved before the end was recorded, or one past the last step from another build: the
// next start ends the tutorial with its pop-up and never asks for a step text that does not exist.
TEST_P(TutorialSavedStep, AtOrPastTheLastStepEndsAtTheNextStart) {
    db->tutorial = GetParam().step;
    db->Save();
    restart();
    EXPECT_TRUE(db->tutorialEnd);
    EXPECT_EQ(db->tutorial, std::min(GetParam().step, 3)) << "a step past the last is read back as the last";
    EXPECT_EQ(popupText(), messageText("tutorial_End"));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(missingTerms(), 0);
    sm->message->Close();
    restart();
    EXPECT_EQ(popupText(), "");
}
INSTANTIATE_TEST_SUITE_P(Table, TutorialSavedStep,
                         ::testing::Values(SavedStepCase{"Three", 3}, SavedStepCase{"Seven", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialRun, TheArrowBobsUpAndBackForever) {
    // The highest and lowest places of the arrow over one round trip.
    auto sweep = [&] {
        float top = tutorial->arrow->localPosition().y, bottom = top;
        for (int i = 0; i < framesOf(2 * Tutorial::kArrowSeconds) + 2; ++i) {
            frames(1);
            top = std::min(top, tutorial->arrow->localPosition().y);
            bottom = std::max(bottom, tutorial->arrow->localPosition().y);
        }
        return std::pair(top, bottom);
    };
    const auto [top, bottom] = sweep();
    EXPECT_NEAR(top, Tutorial::kArrowY, 1.0f);
    EXPECT_GT(bottom, top + 50.0f);  // back down to where it rests over the tab
    frames(framesOf(10.0f));
    const auto [laterTop, laterBottom] = sweep();
    EXPECT_NEAR(laterTop, Tutorial::kArrowY, 1.0f);
    EXPECT_NEAR(laterBottom, bottom, 1.0f);
}

}  // namespace
