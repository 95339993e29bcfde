/*
 * Tests the machines from saved record to collected product. MachineInfo keeps a machine's levels,
 * auto switch and lock count, while a MachineListInfo exists for work in progress or output
 * waiting to be collected. Make or an auto run creates that record, the row hands it to its timer,
 * the timer counts it down, and a tap on the row collects the units. Many tests push a record
 * directly to start in a chosen state, then run a frame so the timer has it. After load() the
 * database and screen pointers must be fetched again.
 */
#include "game/crafting/machine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/slider.h"
#include "game/items/item_regist_machine.h"
#include "game/items/slot.h"
#include "game/ui/message.h"
#include "tests/game/crafting/machine_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/signed_in.h"

namespace {

using namespace machine_test;

// ---- Screen start and the saved machine records ---------------------------------------------------

TEST_F(MachineScene, NewGameGetsOneLockedLevelZeroRecordPerRecipeInTableOrder) {
    ASSERT_EQ(machine->recipes.size(), 103u);
    ASSERT_EQ(db->machineInfo.size(), machine->recipes.size());
    for (std::size_t i = 0; i < machine->recipes.size(); ++i) {
        const MachineInfo& m = *db->machineInfo[i];
        EXPECT_EQ(m.id, machine->recipes[i].id);
        // One check covers the three fields: none of them goes below zero, so a sum of 0 means
        // each is 0.
        EXPECT_EQ(m.time + m.quantity + m.lockCount, 0);
        EXPECT_FALSE(m.auto_);
    }
    EXPECT_EQ(machine->content->childCount(), machine->recipes.size());
    EXPECT_EQ(machine->content->child(0)->get<MachineList>()->db.id, machine->recipes[0].id);
}

TEST_F(MachineScene, NextLaunchDropsGoneRecipesAddsNewOnesAndKeepsLevels) {
    info(kGuardTonic)->time = 3;
    info(kGuardTonic)->lockCount = 100;
    // Removing this record makes its recipe look new to the next launch, which must add it back
    // locked.
    std::erase_if(db->machineInfo, [](const auto& m) { return m->id == kFocusTonic; });
    // The two unknown records sit side by side, so a clean-up that skips the entry after an erased
    // one would leave 9002 behind. The first is unlocked and upgraded, and is dropped all the
    // same.
    db->machineInfo.insert(db->machineInfo.begin() + 1, std::make_shared<MachineInfo>(9001, 2, 2, true, 100));
    db->machineInfo.insert(db->machineInfo.begin() + 2, std::make_shared<MachineInfo>(9002, 1, 1, false, 0));
    ASSERT_TRUE(db->Save());

    load();
    frames(1);
    // The pointer from before the load belongs to the previous launch, so the new database is
    // fetched before it is read.
    db = Database::Instance();
    // The save held 103 - 1 + 2 = 104 records; two are dropped and one is added.
    EXPECT_EQ(db->machineInfo.size(), 103u);
    EXPECT_EQ(Machine::FindInfo(*db, 9001), nullptr);
    EXPECT_EQ(Machine::FindInfo(*db, 9002), nullptr);
    EXPECT_EQ(Machine::FindInfo(*db, kGuardTonic)->time, 3);
    EXPECT_EQ(Machine::FindInfo(*db, kGuardTonic)->lockCount, 100);
    const auto focus = Machine::FindInfo(*db, kFocusTonic);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->lockCount, 0);
}

TEST_F(MachineScene, RefreshReplacesEveryRowAndLeavesRecordsAlone) {
    MachineList* before = row(kGuardTonic);
    const auto records = db->machineInfo;
    machine->Refresh();
    // The frame lets the replaced rows go, so the child count is that of the new rows alone.
    frames(1);
    EXPECT_EQ(machine->content->childCount(), machine->recipes.size());
    EXPECT_NE(row(kGuardTonic), nullptr);
    EXPECT_NE(row(kGuardTonic), before);
    // The vectors hold shared pointers, so equality means the very same record objects, not just
    // equal contents.
    EXPECT_EQ(db->machineInfo, records);
}

// ---- Recipe panel ---------------------------------------------------------------------------------

TEST_F(MachineScene, RunsAreClampedToTheCapacityAndToAtLeastOne) {
    openPanel(kGuardTonic);
    ASSERT_TRUE(recipe->isOpen());
    typeRuns("25");
    frames(1);
    // Capacity starts at 10 and grows by 5 a level, and the panel cuts 25 down to it and writes
    // the cut value back into the keypad.
    EXPECT_EQ(recipe->quantity, 10);
    EXPECT_EQ(recipe->keypad->inputField->text(), "10");
    info(kGuardTonic)->quantity = 2;  // capacity 20
    typeRuns("25");
    frames(1);
    EXPECT_EQ(recipe->quantity, 20);
    typeRuns("0");
    frames(1);
    EXPECT_EQ(recipe->quantity, 1);
}

TEST_F(MachineScene, PanelShowsProductCycleCapacityAndLevels) {
    info(kGuardTonic)->time = 3;      // ceil(0.7 x 10 x 0.5) = 4 s
    info(kGuardTonic)->quantity = 1;  // capacity 15
    own(kGuardTonicItem, 7);
    openPanel(kGuardTonic);
    eng::GameObject& main = *recipe->recipeMain;
    EXPECT_EQ(labelText(main, 1), "Guard Tonic I");
    EXPECT_EQ(labelText(main, 2), "Held 7");
    EXPECT_EQ(recipe->machineTimeText->text(), "Time 00:00:04");
    EXPECT_EQ(recipe->machineQuantityText->text(), "Capacity 15");
    // The panel shows levels counted from one, so the stored time level 3 reads as Lv.4 and the
    // stored capacity level 1 as Lv.2.
    EXPECT_EQ(labelText(main, 5), "Time Lv.4");
    EXPECT_EQ(labelText(main, 6), "Capacity Lv.2");
}

TEST_F(MachineScene, MaterialLinesShowOwnedOverNeededRedWhileShort) {
    own(kSlimeGel, 6);
    own(kTimber, 5);
    openPanel(kFocusTonic);
    typeRuns("3");
    frames(1);
    ASSERT_EQ(recipe->content->childCount(), 2u);
    eng::GameObject& gel = *recipe->content->child(0);
    eng::GameObject& timber = *recipe->content->child(1);
    // Three runs at 2 each need 6, and owning exactly 6 counts as enough; 5 is short and turns
    // red.
    EXPECT_EQ(labelText(gel, 2), "6 / 6");
    EXPECT_EQ(labelText(timber, 2), "5 / 6");
    EXPECT_EQ(timber.child(2)->getInChildren<eng::Label>()->color(), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(gel.child(2)->getInChildren<eng::Label>()->color(), eng::Color::fromBytes(68, 68, 68, 255));
}

TEST_F(MachineScene, ManualMakeTakesAllMaterialsStartsTheQueueAndClosesThePanel) {
    own(kSlimeGel, 8);
    own(kTimber, 7);
    openPanel(kFocusTonic);
    typeRuns("3");
    const std::string before = storedRecord();
    recipe->Make();
    // All materials for the three runs are taken at the start: 8 - 6 = 2 and 7 - 6 = 1.
    EXPECT_EQ(owned(kSlimeGel), 2);
    EXPECT_EQ(owned(kTimber), 1);
    const auto r = record(kFocusTonic);
    ASSERT_NE(r, nullptr);
    // count holds the runs still waiting behind the current one, so 3 runs leave 2, and time is
    // the 6 seconds of the run in progress.
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(r->time, 6);
    EXPECT_EQ(r->quantity, 0);
    EXPECT_FALSE(r->auto_);
    EXPECT_FALSE(recipe->isOpen());
    EXPECT_EQ(recipe->keypad->inputField->text(), "1");
    EXPECT_NE(storedRecord(), before);
}

TEST_F(MachineScene, ShortMaterialsRefuseTheWholeMakeWithAMessageOnlyByHand) {
    own(kSlimeGel, 10);
    own(kTimber, 3);
    openPanel(kFocusTonic);
    // Two runs need 4 of each material. The first is covered and the second has 3, so nothing may
    // be taken from either stack.
    typeRuns("2");
    recipe->Make();
    EXPECT_EQ(popupText(), "Not enough materials.");
    EXPECT_EQ(owned(kSlimeGel), 10);
    EXPECT_EQ(record(kFocusTonic), nullptr);
    EXPECT_TRUE(recipe->isOpen());

    sm->message->Close();
    // The last argument marks an automatic make, which refuses in the same way but shows no
    // message, since the player did not ask for it.
    recipe->Make(machine->recipes[2], 5, true);
    EXPECT_EQ(popupText(), "");
    EXPECT_EQ(owned(kTimber), 3);
}

TEST_F(MachineScene, AStackOpenInTheItemPanelBlocksTheMakeUntilThePanelCloses) {
    auto gel = own(kSlimeGel, 30);
    openPanel(kGuardTonic);
    // MachineScene::openPanel hides the base method of that name, so the item panel's version has
    // to be named in full.
    itemwin_test::ItemPanelScene::openPanel(gel, Slot::kInventory);
    recipe->Make(machine->recipes[0], 1, false);
    // The 30 owned would cover the 3 needed ten times over; the open stack alone causes the
    // refusal.
    EXPECT_EQ(popupText(), "Not enough materials.");
    EXPECT_EQ(owned(kSlimeGel), 30);
    sm->message->Close();

    // panel is the item panel here and recipe the machine's own panel. Closing the first frees the
    // stack, and the same make then takes 3.
    panel->Close();
    recipe->Make(machine->recipes[0], 1, false);
    EXPECT_EQ(owned(kSlimeGel), 27);
    EXPECT_NE(record(kGuardTonic), nullptr);
}

TEST_F(MachineScene, ARecipeWithoutMaterialLinesMakesAtOnce) {
    std::erase_if(recipe->materialDB, [](const Recipe_MaterialTable& m) { return m.id == kGuardTonic; });
    recipe->Make(machine->recipes[0], 1, false);
    ASSERT_NE(record(kGuardTonic), nullptr);
    // Guard Tonic's 10 second table time is halved, so a run starts at 5.
    EXPECT_EQ(record(kGuardTonic)->time, 5);
}

// A recipe that lists one material on two lines needs their sum before anything is taken, by hand
// and automatically alike; otherwise the second line would find the stack already spent.
TEST_F(MachineScene, AMaterialListedTwiceMustBeOwnedInFullBeforeAnythingIsTaken) {
    recipe->materialDB.emplace_back(kGuardTonic, kSlimeGel, 3);  // 3 + 3 per run
    own(kSlimeGel, 11);
    for (bool automatic : {false, true}) {
        recipe->Make(machine->recipes[0], 2, automatic);  // needs 12
        EXPECT_EQ(owned(kSlimeGel), 11) << "automatic " << automatic;
        EXPECT_EQ(record(kGuardTonic), nullptr) << "automatic " << automatic;
    }
    // The message comes from the pass made by hand, which is the first of the two.
    EXPECT_EQ(popupText(), "Not enough materials.");
    sm->message->Close();

    // With 13 owned the 12 needed are there, and 1 is left.
    own(kSlimeGel, 2);
    recipe->Make(machine->recipes[0], 2, false);
    EXPECT_EQ(owned(kSlimeGel), 1);
    ASSERT_NE(record(kGuardTonic), nullptr);
    EXPECT_EQ(record(kGuardTonic)->count, 1);
}

TEST_F(MachineScene, HidingTheMachineScreenClosesThePanelAndForgetsItsRecipe) {
    openPanel(kGuardTonic);
    ASSERT_TRUE(recipe->productDB.has_value());
    machine->canvas->setEnabled(false);
    frames(1);
    EXPECT_FALSE(recipe->isOpen());
    // Clearing the recipe along with closing the panel means no earlier recipe remains selected
    // when the screen is shown again.
    EXPECT_FALSE(recipe->productDB.has_value());
}

// ---- Timer ----------------------------------------------------------------------------------------

TEST_F(MachineScene, ThreeQueuedRunsTickDownAndYieldSixUnits) {
    // The constructor takes the id, the queued runs, the seconds left, the units held and the auto
    // switch, so this is one run in progress with two behind it.
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 2, 5, 0, false));
    const auto r = record(kGuardTonic);
    frames(1);  // the row hands the record to its timer
    seconds(4);
    EXPECT_EQ(r->time, 1);
    EXPECT_EQ(r->quantity, 0);
    seconds(1);
    // At 5 seconds the first run ends, adds 2 units, takes one run from the queue and resets the
    // time to 5 without a gap.
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(r->time, 5);
    EXPECT_EQ(r->quantity, 2);
    seconds(10);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(r->time, 0);
    EXPECT_EQ(r->quantity, 6);
    auto* timer = row(kGuardTonic)->gameObject().get<MachineTimer>();
    // With nothing left to run the timer switches itself off, so the 3 further seconds below add
    // no units.
    EXPECT_FALSE(timer->enabled());
    seconds(3);
    EXPECT_EQ(r->quantity, 6);
}

TEST_F(MachineScene, StoppedGameTimeStopsTheCountAndMakesNothingUp) {
    // A count of 0 with seconds left is the last run: nothing waits behind it, but it is still
    // counting.
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 0, 5, 0, false));
    frames(1);
    seconds(2);
    ASSERT_EQ(record(kGuardTonic)->time, 3);
    app.setTimeScale(0);
    seconds(10);
    EXPECT_EQ(record(kGuardTonic)->time, 3);
    app.setTimeScale(1);
    seconds(1);
    // One second after time resumes the record goes from 3 to 2; the 10 stopped seconds are not
    // caught up.
    EXPECT_EQ(record(kGuardTonic)->time, 2);
}

TEST_F(MachineScene, ATimeUpgradeShortensQueuedRunsButNotTheOneInProgress) {
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 1, 5, 0, false));
    frames(1);
    seconds(1);
    // The run in progress has 4 seconds left and keeps them. Level 9 gives ceil(0.1 x 10 x 0.5) =
    // 1 second, which applies from the next run on.
    info(kGuardTonic)->time = 9;  // 1 s a run
    seconds(3);
    EXPECT_EQ(record(kGuardTonic)->time, 1);
    seconds(1);
    EXPECT_EQ(record(kGuardTonic)->time, 1);  // the queued run starts at the new cycle
    EXPECT_EQ(record(kGuardTonic)->count, 0);
}

TEST_F(MachineScene, SecondsLeftCarryOverToTheNextLaunch) {
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 0, 5, 0, false));
    ASSERT_TRUE(db->Save());
    load();
    frames(1);
    db = Database::Instance();
    // The screen is rebuilt by the load, so the fixture's pointer is renewed along with the
    // database.
    machine = SM::Instance()->machine;
    frames(1);
    seconds(1);
    // The saved 5 seconds go on counting from where they stood and do not restart or finish at
    // once.
    EXPECT_EQ(Machine::FindListInfo(*db, kGuardTonic)->time, 4);
}

// ---- Row ------------------------------------------------------------------------------------------

TEST_F(MachineScene, ALockedMachineIgnoresTapsAndShowsItsProgress) {
    info(kGuardTonic)->lockCount = 20;
    frames(1);
    MachineList* r = row(kGuardTonic);
    r->Click();
    frames(1);
    EXPECT_FALSE(recipe->isOpen());
    eng::GameObject& lock = *r->gameObject().child(7);
    EXPECT_TRUE(lock.activeSelf());
    // The label shows what is still missing to the 50 products that unlock the machine: 50 - 20 =
    // 30.
    EXPECT_EQ(labelText(*lock.child(3), 2), "x30");
    unlock(kGuardTonic);
    frames(1);
    EXPECT_FALSE(lock.activeSelf());
}

// The machine screen spends most of its time hidden behind another tab: its machines go on running
// there and its rows show the truth the moment it is opened again.
TEST_F(MachineScene, AHiddenScreenKeepsItsMachinesRunningAndShowsThemCurrentWhenOpened) {
    Tab* tabs = app.scenes().find("UI")->findRoot("Menu")->findChild("TabBar")->get<Tab>();
    tabs->TabClick(0);
    frames(1);
    ASSERT_FALSE(machine->shown());
    info(kGuardTonic)->lockCount = 20;
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 1, 5, 0, false));
    frames(1);  // the hidden row still hands the record to its timer
    // Five seconds finish the first run with 2 units and the sixth goes into the queued one,
    // leaving 4 seconds and an empty queue.
    seconds(6);
    const auto r = record(kGuardTonic);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(r->time, 4);
    EXPECT_EQ(r->quantity, 2);
    unlock(kGuardTonic);
    frames(1);

    MachineList* view = row(kGuardTonic);
    eng::GameObject& o = view->gameObject();
    EXPECT_FALSE(o.child(7)->activeSelf());  // covers follow even while hidden
    tabs->TabClick(kMachineTab);
    frames(1);
    ASSERT_TRUE(machine->shown());
    eng::GameObject& bar = *o.child(5);
    EXPECT_EQ(labelText(bar, 2), "Repeat x0");
    EXPECT_EQ(labelText(bar, 3), Machine::ClockText(r->time));
    EXPECT_EQ(view->lastElapsed, 5 - r->time);
    EXPECT_GT(view->progressFraction, 0.0f);  // the bar's own clock ran while hidden
    // The bar's value is the whole seconds passed plus the fraction its own clock adds between the
    // timer's steps, which keeps it moving smoothly.
    EXPECT_FLOAT_EQ(bar.get<eng::Slider>()->value(), view->progressFraction + float(view->lastElapsed));
    EXPECT_EQ(o.child(6)->child(1)->get<eng::Label>()->text(), "2");
}

TEST_F(MachineScene, TappingAnIdleRowTwiceOpensThenClosesItsPanel) {
    openPanel(kGuardTonic);
    EXPECT_TRUE(recipe->isOpen());
    EXPECT_EQ(recipe->productDB->id, kGuardTonic);
    // The same tap that opens an idle machine closes its panel while that recipe is open.
    row(kGuardTonic)->Click();
    frames(1);
    EXPECT_FALSE(recipe->isOpen());
}

TEST_F(MachineScene, TheRowShowsQueueTimeAndHeldUnits) {
    unlock(kGuardTonic);
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 2, 3, 10, true));
    frames(1);
    eng::GameObject& o = row(kGuardTonic)->gameObject();
    eng::GameObject& bar = *o.child(5);
    EXPECT_EQ(labelText(bar, 2), "Repeat x2");
    EXPECT_EQ(labelText(bar, 3), "00:00:03");
    EXPECT_EQ(labelText(*o.child(3), 1), "ON");
    // Two of the 5 seconds have passed, and the single frame run since adds 1/64 of a second.
    EXPECT_FLOAT_EQ(bar.get<eng::Slider>()->value(), 2.0f + 1.0f / 64.0f);
    eng::GameObject& held = *o.child(6);
    EXPECT_EQ(held.child(1)->get<eng::Label>()->text(), "10");
    EXPECT_EQ(held.child(1)->get<eng::Label>()->color(), eng::Color(1, 0, 0, 1));  // at capacity
}

TEST_F(MachineScene, CollectingAddsUnitsTimesProductQuantityAndDropsAFinishedRecord) {
    unlock(kRedPotion);
    // Zero stands for an empty quick slot, so the collected potion goes into the HP slot while the
    // filled MP slot is kept.
    db->potionHP = 0;
    db->potionMP = 2010101;
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kRedPotion, 0, 0, 3, false));
    row(kRedPotion)->Click();
    // Each held unit is worth the recipe's product quantity: 3 units x 2 = 6 potions.
    EXPECT_EQ(owned(kRedPotionItem), 6);
    // With no run, no queue and auto off, the emptied record has no more use and is removed.
    EXPECT_EQ(record(kRedPotion), nullptr);
    EXPECT_EQ(db->potionHP, kRedPotionItem);
    EXPECT_EQ(db->potionMP, 2010101);
}

TEST_F(MachineScene, CollectingWithBothQuickSlotsSetAssignsNothing) {
    unlock(kBluePotion);
    // The slots hold other potions than the collected 2010100, so an overwritten MP slot would
    // show.
    db->potionHP = 2010001;
    db->potionMP = 2010101;
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kBluePotion, 0, 0, 1, false));
    row(kBluePotion)->Click();
    EXPECT_EQ(db->potionMP, 2010101);
    EXPECT_EQ(owned(2010100), 2);
}

TEST_F(MachineScene, CollectionRefusalsChangeNothing) {
    unlock(kRedPotion);
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kRedPotion, 0, 0, 3, false));
    // Three units give 6 potions, one more than the 5 that still fit, and the collection is
    // refused as a whole: no part of it is handed over.
    own(kRedPotionItem, item->StackLimit() - 5);  // 6 more would pass the limit
    row(kRedPotion)->Click();
    EXPECT_EQ(popupText(), "That stack is full.");
    EXPECT_EQ(record(kRedPotion)->quantity, 3);
    EXPECT_EQ(owned(kRedPotionItem), item->StackLimit() - 5);

    sm->message->Close();
    // A run in progress with nothing held gives a short notice and not a popup, so the popup from
    // the first refusal is closed before.
    record(kRedPotion)->quantity = 0;
    record(kRedPotion)->time = 2;
    row(kRedPotion)->Click();
    EXPECT_EQ(shortNotice(), "Still working...");
}

TEST_F(MachineScene, CollectingAQueuedMachineKeepsItsRecordAndStartsNoRun) {
    unlock(kGuardTonic);
    own(kSlimeGel, 9);
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 1, 4, 2, true));
    row(kGuardTonic)->Click();
    ASSERT_NE(record(kGuardTonic), nullptr);
    // The units are handed over while the run keeps its 4 seconds. A run is already going, so auto
    // starts no other and the 9 materials stay.
    EXPECT_EQ(record(kGuardTonic)->quantity, 0);
    EXPECT_EQ(record(kGuardTonic)->time, 4);
    EXPECT_EQ(owned(kSlimeGel), 9);
    EXPECT_EQ(owned(kGuardTonicItem), 2);
}

TEST_F(MachineScene, AutoRepeatRestartsBelowCapacityKeepingHeldOutput) {
    unlock(kGuardTonic);
    own(kSlimeGel, 3);
    // Idle, auto on and 9 units held: one below the capacity of 10, so the auto routine may start
    // another run.
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 0, 0, 9, true));
    seconds(1);
    const auto r = record(kGuardTonic);
    EXPECT_EQ(r->time, 5);
    EXPECT_EQ(r->quantity, 9);
    // owned gives -1 when the bag has no stack of the item at all; the run used the last 3.
    EXPECT_EQ(owned(kSlimeGel), -1);
    seconds(6);
    EXPECT_EQ(r->quantity, 11);  // one past capacity: the restart was allowed at 9
    seconds(2);
    EXPECT_EQ(r->time, 0);  // held at capacity: no further restart
}

TEST_F(MachineScene, CollectingAFullAutoMachineRestartsItAtOnce) {
    unlock(kGuardTonic);
    own(kSlimeGel, 3);
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 0, 0, 10, true));
    seconds(2);
    EXPECT_EQ(owned(kSlimeGel), 3);  // at capacity the routine leaves it alone
    // No frame runs between this tap and the checks, so the restart must happen inside the
    // collection itself and not wait for the auto routine.
    row(kGuardTonic)->Click();
    EXPECT_EQ(owned(kGuardTonicItem), 10);
    const auto r = record(kGuardTonic);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->auto_);
    EXPECT_EQ(r->time, 5);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(owned(kSlimeGel), -1);
}

TEST_F(MachineScene, AutoButtonFlipsTheSwitchOrStartsAnAutoRun) {
    unlock(kGuardTonic);
    // An auto start goes through the silent kind of make, so missing materials create no record
    // and raise no popup.
    row(kGuardTonic)->Auto();  // idle without materials: nothing, silently
    EXPECT_EQ(record(kGuardTonic), nullptr);
    EXPECT_EQ(popupText(), "");
    own(kSlimeGel, 3);
    row(kGuardTonic)->Auto();
    ASSERT_NE(record(kGuardTonic), nullptr);
    EXPECT_TRUE(record(kGuardTonic)->auto_);
    // With a record present the button flips its auto switch and leaves the run that has begun in
    // place.
    row(kGuardTonic)->Auto();
    EXPECT_FALSE(record(kGuardTonic)->auto_);
}

// buy points to the row method that makes the purchase, so one test body covers both; item is the
// name expected in the analytics event.
struct PurchaseCase {
    const char* name;
    void (MachineList::*buy)();
    int price;
    const char* item;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
const PurchaseCase kPurchases[] = {
    {"AutoSwitch", &MachineList::UnlockAuto, 30, "auto"},
    {"Unlock", &MachineList::Unlock, 100, "unlock"},
};
class MachinePurchase : public MachineScene, public ::testing::WithParamInterface<PurchaseCase> {};
TEST_P(MachinePurchase, CostsItsPriceAndIsRefusedWithOneCashLess) {
    const PurchaseCase& c = GetParam();
    // One below the price is the highest amount that must still be refused.
    db->Cash_Equal(c.price - 1);
    (row(kGuardTonic)->*c.buy)();
    EXPECT_EQ(popupText(), "Not enough cash.");
    EXPECT_EQ(db->cash, c.price - 1);
    EXPECT_FALSE(info(kGuardTonic)->auto_);
    EXPECT_EQ(info(kGuardTonic)->lockCount, 0);
    sm->message->Close();

    // The 5 left over shows that exactly the price was taken, and it gives the event distinct
    // values: for the unlock, before=105, after=5 and value=100.
    db->Cash_Equal(c.price + 5);
    (row(kGuardTonic)->*c.buy)();
    EXPECT_EQ(db->cash, 5);
    if (c.price == 30) EXPECT_TRUE(info(kGuardTonic)->auto_);
    else EXPECT_EQ(info(kGuardTonic)->lockCount, 100);
    const auto spends = analytics->named("spend_virtual_currency");
    ASSERT_EQ(spends.size(), 1u) << "the refused purchase sent nothing";
    EXPECT_EQ(test_support::ownParams(spends.back()),
              fmt::format(R"(spend_virtual_currency virtual_currency_name="cash" before={} after=5 value={} )"
                          R"(item_name="{}" where="machine")",
                          c.price + 5, c.price, c.item));
}
INSTANTIATE_TEST_SUITE_P(Table, MachinePurchase, ::testing::ValuesIn(kPurchases), test_support::CaseName());

// ---- Machine registration from the item panel ---------------------------------------------------

TEST_F(MachineScene, RegistrationSpendsOneUnitAndSortsTheRecordsById) {
    auto gel = own(kSlimeGel, 1);
    panel->itemInfo = gel;
    // The records already stand in id order in a new game, so they are reversed to make the
    // sorting visible.
    std::reverse(db->machineInfo.begin(), db->machineInfo.end());
    ItemRegist_Machine regist;
    regist.Regist_Machine();
    // The single unit was the whole stack, so spending it removes the stack from the bag.
    EXPECT_EQ(item->Find(kSlimeGel), nullptr);
    EXPECT_TRUE(std::is_sorted(db->machineInfo.begin(), db->machineInfo.end(),
                               [](const auto& a, const auto& b) { return a->id < b->id; }));
    EXPECT_EQ(db->machineInfo.size(), 103u);

    std::reverse(db->machineInfo.begin(), db->machineInfo.end());
    regist.Regist_Machine();  // nothing left to spend: the order stays
    // Still reversed, which shows that the sort happens only after a unit has been spent.
    EXPECT_GT(db->machineInfo.front()->id, db->machineInfo.back()->id);
}

}  // namespace
