/*
 * Checks how Tab switches panels and button colours, and how Menu locks its machine button by the
 * furthest stage reached. Both fixtures only assign `build` in SetUp; each test calls load()
 * itself and decides what happens before the first frame. Tab tests call TabClick or switch the
 * bar's object off and on, then read the state through helpers that cover both ways a panel can be
 * closed. Lock tests write to the Database and run a frame so that Menu can react.
 */
#include "game/ui/tab.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/ui/menu.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

using eng::GameObject;

// Compared with == against the colour on the button, so it must come out as exactly the same value
// that Tab paints.
const eng::Color kDark = eng::Color::fromBytes(68, 68, 68, 255);
const eng::Color kWhite = eng::Color::white();

// Counts its updates, so a closed canvas panel can show that it keeps running.
class Ticker final : public eng::Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};

// A bar of three tabs; panel 1 carries its own canvas, the others are switched by their object.
class TabBar : public uishell_test::ShellScene {
protected:
    GameObject* barObject = nullptr;
    Tab* bar = nullptr;
    std::vector<GameObject*> buttons, panels;
    Ticker* canvasPanelTicker = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& root = s.spawn("Root");
            root.add<eng::Canvas>();
            for (int i = 0; i < 3; ++i) {
                auto& b = root.addChild("Tab" + std::to_string(i));
                b.add<eng::Image>();
                buttons.push_back(&b);
                auto& p = root.addChild("Panel" + std::to_string(i));
                if (i == 1) {
                    p.add<eng::Canvas>();
                    canvasPanelTicker = &p.add<Ticker>();
                }
                panels.push_back(&p);
            }
            // The bar is a sibling of the buttons and panels, not their parent, so switching it
            // off and on leaves their own active flags untouched.
            barObject = &root.addChild("Bar");
            bar = &barObject->add<Tab>();
            bar->tab = buttons;
            bar->tabPanel = panels;
        };
    }
    // The canvas has to be asked first: a closed canvas panel keeps its object active, so
    // activeSelf() would report it as open.
    bool open(int i) const {
        if (auto* c = panels[std::size_t(i)]->get<eng::Canvas>()) return c->enabled();
        return panels[std::size_t(i)]->activeSelf();
    }
    // Each bool adds 0 or 1, so a result of 1 means exactly one panel is open.
    int openCount() const { return open(0) + open(1) + open(2); }
    eng::Color color(int i) const { return buttons[std::size_t(i)]->get<eng::Image>()->color(); }
    int darkCount() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += color(i) == kDark;
        return n;
    }
};

TEST_F(TabBar, ShowingTheBarOpensTheFirstTab) {
    load();
    frames(1);
    EXPECT_EQ(bar->openIndex(), 0);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(color(0), kDark);
    EXPECT_EQ(darkCount(), 1);
}

TEST_F(TabBar, EverySwitchLeavesExactlyOnePanelOpenAndOneButtonDark) {
    load();
    // The order enters and leaves the canvas panel, index 1, from both sides, so each way of
    // closing is followed by the other way of opening. No frame runs in between: a switch must be
    // complete when TabClick returns.
    for (int target : {2, 1, 0, 1, 2}) {
        bar->TabClick(target);
        EXPECT_TRUE(open(target)) << target;
        EXPECT_EQ(openCount(), 1) << target;
        EXPECT_EQ(color(target), kDark) << target;
        EXPECT_EQ(darkCount(), 1) << target;
    }
}

TEST_F(TabBar, ClickingTheOpenTabChangesNothingNotEvenColours) {
    load();
    bar->TabClick(2);
    // A colour set by something else stays: the click must not repaint when its panel is open.
    buttons[0]->get<eng::Image>()->setColor({0.5f, 0.5f, 0.5f, 1});
    bar->TabClick(2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(color(0), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(open(2));
    EXPECT_EQ(openCount(), 1);
}

TEST_F(TabBar, ClosedCanvasPanelKeepsItsObjectActiveAndUpdating) {
    load();
    frames(1);
    bar->TabClick(0);
    // An open panel would update anyway, so the counts below prove something only if this one is
    // closed.
    ASSERT_FALSE(open(1));
    EXPECT_TRUE(panels[1]->activeSelf());
    const int before = canvasPanelTicker->updates;
    frames(3);
    // One update for each of the three frames, none skipped while the canvas is disabled.
    EXPECT_EQ(canvasPanelTicker->updates, before + 3);
    // Panels without a canvas really are switched off.
    EXPECT_FALSE(panels[2]->activeSelf());
}

TEST_F(TabBar, ReopeningTheBarSelectsItsFirstActiveTab) {
    load();
    bar->TabClick(2);
    // No frame runs between hiding and showing, so the new selection must be made by the
    // activation itself, not by a later update.
    barObject->setActive(false);
    barObject->setActive(true);
    EXPECT_EQ(bar->openIndex(), 0);
    EXPECT_EQ(darkCount(), 1);

    // A button the scene switched off is skipped.
    bar->TabClick(2);
    // The bar is hidden before button 0 is switched off, so the choice is made once, on showing,
    // with the final set of buttons. Button 0 is then passed over and tab 1 opens.
    barObject->setActive(false);
    buttons[0]->setActive(false);
    barObject->setActive(true);
    EXPECT_EQ(bar->openIndex(), 1);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(color(1), kDark);
}

TEST_F(TabBar, NoActiveButtonSelectsNothing) {
    load();
    barObject->setActive(false);
    for (auto* b : buttons) b->setActive(false);
    barObject->setActive(true);
    // -1 stands for no open tab, and no button may be left dark from an earlier selection.
    EXPECT_EQ(bar->openIndex(), -1);
    EXPECT_EQ(darkCount(), 0);
}

TEST_F(TabBar, ArraysOfDifferentLengthAreReportedOnceAndOnlyTheCommonTabsWork) {
    load();
    // Leaves 3 buttons and 2 panels, so only indexes 0 and 1 have both. The clicks on 2 and -1
    // must be ignored, tab 1 must still be the open one after First(), and all these calls
    // together may log the warning only once.
    bar->tabPanel.pop_back();
    bar->TabClick(2);  // no panel: ignored
    bar->TabClick(1);
    bar->TabClick(-1);
    bar->First();
    EXPECT_EQ(bar->openIndex(), 1);
    EXPECT_EQ(logs.count("warn ui: tab bar 'Bar' has 3 buttons but 2 panels"), 1);
}

// The menu's machine button, over a real player state.
class MachineLock : public uishell_test::ShellScene {
protected:
    Database* db = nullptr;
    Menu* menu = nullptr;
    eng::Image* buttonImage = nullptr;
    GameObject* lockOverlay = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& data = s.spawn("Database");
            data.add<Item>(data_test::testRows());
            db = &data.add<Database>(data_test::testCipher());
            auto& root = s.spawn("Menu");
            root.add<eng::Canvas>();
            auto& button = root.addChild("Machine");
            buttonImage = &button.add<eng::Image>();
            lockOverlay = &button.addChild("Lock");
            // Starts switched off, so locked() can become true only after something has shown the
            // overlay.
            lockOverlay->setActive(false);
            menu = &root.add<Menu>();
            menu->machineButton = buttonImage;
            menu->machineLock = lockOverlay;
        };
    }
    // Not the opposite of unlocked(): each asks for both the tap state and the overlay, so a
    // half-changed button satisfies neither.
    bool locked() const { return !buttonImage->receivesTaps() && lockOverlay->activeSelf(); }
    bool unlocked() const { return buttonImage->receivesTaps() && !lockOverlay->activeSelf(); }
};

TEST_F(MachineLock, NewGameLocksAndTheFrameReaching25Unlocks) {
    load();
    frames(1);
    // The lock expected next means something only if a new game really starts below 25.
    ASSERT_EQ(db->stageMax, 1);
    EXPECT_TRUE(locked());
    // 24 is the last value that stays locked and 25 the first that unlocks, within a single frame
    // of the change.
    db->stageMax = 24;
    frames(1);
    EXPECT_TRUE(locked());
    db->stageMax = 25;
    frames(1);
    EXPECT_TRUE(unlocked());
    // A prestige drops the current stage; the furthest stage, and with it the button, stays.
    db->stage = 1;
    frames(2);
    EXPECT_TRUE(unlocked());
}

TEST_F(MachineLock, FurthestStageAlreadyPast25NeverShowsTheLock) {
    load();
    // Written after loading but before the first frame, so the first update already sees 300 and
    // the button must be open by the end of it.
    db->stageMax = 300;
    frames(1);
    EXPECT_TRUE(unlocked());
}

}  // namespace
