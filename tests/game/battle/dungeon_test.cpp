#include "game/battle/dungeon.h"
#include "game/data/sm.h"
#include "game/progression/daily_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/random/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon_list.h"
#include "game/battle/dungeon_tab.h"
#include "game/battle/monster_status.h"
#include "game/data/localized_terms.h"
#include "game/items/item.h"
#include "game/items/slot.h"
#include "game/progression/quest.h"
#include "game/ui/scroll_tile.h"
#include "game/ui/texts.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

using eng::GameObject;

constexpr int kEmber = 3000003;  // the reward of tab 0
// A shipped row of tab 0 with more than one unit per kill, so a stack can be one unit too full.
const DungeonTable kEmber80(80, kEmber, 3);

std::string message(const char* key) { return TranslateTerm(TermKeys::message(key)); }

// The whole game headless, in English, with the dungeon window as the interface scene builds it.
class DungeonGame : public game_test::GameRun {
protected:
    eng::ScriptedRandom lowRolls;  // every draw at the low end of its range: any chance above 0 succeeds

    void TearDown() override {
        if (app_) app().setRandom(nullptr);
    }
    void start() {
        startGame();
        app().service<eng::Localization>().setLanguage("en");
        stepFrames(1);
        // A new game opens the daily reward over everything; the player closes it first.
        if (SM* sm = SM::Instance(); sm && sm->daily_Reward) sm->daily_Reward->Close();
    }
    Dungeon& dungeon() { return *Dungeon::Instance(); }
    Item& item() { return *Item::Instance(); }
    GameObject& uiRoot(const char* name) { return *app().scenes().find("UI")->findRoot(name); }

    DungeonList* row(const DungeonTable& t) {
        GameObject& list = *dungeon().content;
        for (std::size_t i = 0; i < list.childCount(); ++i)
            if (auto* r = list.child(i)->get<DungeonList>();
                r && r->db.stage == t.stage && r->db.item == t.item && r->db.quantity == t.quantity)
                return r;
        return nullptr;
    }
    DungeonTab& tabs() { return *dungeon().gameObject().getInChildren<DungeonTab>(true); }
    bool greyed(DungeonList& r) {
        return r.gameObject().child(2)->get<eng::Image>()->color() == eng::Color::fromBytes(125, 125, 125, 255);
    }
    int owned(int id) {
        const ItemInfo* e = item().Find(id);
        return e ? e->quantity : 0;
    }
    // Every free slot taken by other items.
    void fillInventoryWithout(int reward) {
        item().itemInfo.clear();
        for (const ItemTable& t : item().itemDB) {
            if (int(item().itemInfo.size()) >= item().SlotLimit()) break;
            if (t.id != reward) item().ItemPlus(t.id, 1);
        }
    }
    std::string popupText() {
        GameObject& popup = *uiRoot("Message").child(0);
        if (!popup.activeSelf()) return {};
        auto* l = popup.getInChildren<eng::Label>();
        return l ? l->text() : std::string();
    }
    std::string shortNotice() {
        GameObject& notice = *uiRoot("Message").child(1);
        return notice.activeSelf() ? notice.child(0)->get<eng::Label>()->text() : std::string();
    }
    std::string stageLabel() {
        return uiRoot("HUD").findChild("Strip")->findChild(Texts::kStageName)->get<eng::Label>()->text();
    }
    int activeMonsters() {
        int n = 0;
        for (std::size_t i = 0; i < monsters().childCount(); ++i) n += monsters().child(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // A character that kills any dungeon monster with its first shot and takes nothing back.
    void strongCharacter(int doubleChance) {
        Status& s = pinStatus();
        s.stat_Attack = 100000;
        s.stat_Defense = 100000;
        s.stat_HitRate = 100000;
        s.stat_DoubleChance = doubleChance;
    }
    // Through the fade into the next stage scene, and its first frame.
    void throughTheFade(int reloads) {
        ASSERT_TRUE(stepUntil([&] { return fade().reloads() == reloads; }, 2.0f));
        stepFrames(1);
    }
    void tap(eng::Vec2 p) {
        auto& input = app().service<eng::Input>();
        input.pointerDown(p);
        stepFrames(1);
        input.beginFrame();
        input.pointerUp(p);
        stepFrames(1);
        input.beginFrame();
    }
};

// ---- Entry checks, in their order -----------------------------------------------------------

struct EntryCase {
    const char* name;
    int ticket;
    bool slotsFull;       // every slot taken by other items
    int ownedBefore;      // of the reward; -1: the stack one unit too full for the reward
    int stageMaxBelow;    // how far the furthest stage lies below the dungeon's stage
    const char* refusal;  // null: entered
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

const EntryCase kEntries[] = {
    {"NineTicketsUsedEnters", 9, false, 0, 0, nullptr},
    {"TenTicketsUsedRefusedBeforeEveryOtherCheck", 10, true, 0, 1, "notEnough_Ticket"},
    {"FullInventoryWithoutTheRewardRefused", 0, true, 0, 1, "notEnough_Slot"},
    {"FullInventoryHoldingTheRewardEnters", 0, true, 5, 0, nullptr},
    {"FullStackRefusedBeforeTheStage", 0, false, -1, 1, "max_Stack"},
    {"StackWithExactlyRoomForTheRewardEnters", 0, false, -2, 0, nullptr},
    {"StageEqualToTheFurthestEnters", 0, false, 0, 0, nullptr},
    {"StageOneAboveTheFurthestRefused", 0, false, 0, 1, "dungeon_NeedStageReach"},
};

class DungeonEntry : public DungeonGame, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DungeonEntry, ChecksRunInOrderAndARefusalChangesNothing) {
    const auto& c = GetParam();
    start();
    db().stage = 60;
    db().stageMax = kEmber80.stage - c.stageMaxBelow;
    db().ticket = c.ticket;
    if (c.slotsFull) fillInventoryWithout(kEmber);
    else item().itemInfo.clear();
    if (c.ownedBefore > 0) {
        if (c.slotsFull) item().itemInfo.pop_back();  // the reward takes one of the full slots
        item().ItemPlus(kEmber, c.ownedBefore);
    }
    // -1: one unit more than fits with the reward; -2: exactly what fits with it.
    if (c.ownedBefore < 0)
        item().ItemPlus(kEmber, item().StackLimit() - kEmber80.quantity + (c.ownedBefore == -1 ? 1 : 0));
    const int heldBefore = owned(kEmber);
    const std::size_t stacksBefore = item().itemInfo.size();
    dungeon().Open();
    stepFrames(1);

    DungeonList* r = row(kEmber80);
    ASSERT_NE(r, nullptr) << "the shipped rows hold " << kEmber80.stage;
    EXPECT_EQ(greyed(*r), c.stageMaxBelow > 0) << "greyed exactly while the furthest stage is below it";

    const long long savesBefore = counter->saves();
    r->gameObject().get<eng::Button>()->click();

    EXPECT_EQ(db().ticket, c.ticket) << "entering uses no ticket";
    EXPECT_EQ(counter->saves(), savesBefore) << "entering saves nothing";
    EXPECT_EQ(owned(kEmber), heldBefore);
    EXPECT_EQ(item().itemInfo.size(), stacksBefore);
    EXPECT_FALSE(dungeon().dungeon_Start);
    if (c.refusal) {
        EXPECT_EQ(popupText(), message(c.refusal));
        EXPECT_FALSE(dungeon().dungeon_Enter);
        EXPECT_FALSE(fade().fading);
    } else {
        EXPECT_EQ(popupText(), "");
        EXPECT_TRUE(dungeon().dungeon_Enter);
        EXPECT_EQ(dungeon().dungeonNow.stage, kEmber80.stage);
        EXPECT_EQ(dungeon().dungeonNow.item, kEmber80.item);
        EXPECT_EQ(dungeon().dungeonNow.quantity, kEmber80.quantity);
        EXPECT_TRUE(fade().fading);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, DungeonEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Taps that are ignored without a word -----------------------------------------------------

enum class Hold { Entering, Running, Fading, Dying, Dead, StageEnding };
struct HoldCase {
    const char* name;
    Hold hold;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
const HoldCase kHolds[] = {{"AnEntryUnderWay", Hold::Entering}, {"ARunInProgress", Hold::Running},
                           {"AFadeRunning", Hold::Fading},      {"TheCharacterDying", Hold::Dying},
                           {"TheCharacterDead", Hold::Dead},    {"AStageEndBeingHandled", Hold::StageEnding}};

class DungeonEntryOnHold : public DungeonGame, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(DungeonEntryOnHold, IgnoresTheTapEvenWhenACheckWouldFail) {
    start();
    db().stageMax = kEmber80.stage;
    db().ticket = 10;  // a tap that got through would at least show "notEnough_Ticket"
    switch (GetParam().hold) {
        case Hold::Entering: dungeon().dungeon_Enter = true; break;
        case Hold::Running: dungeon().dungeon_Start = true; break;
        case Hold::Fading: fade().FadeInOut(false); break;
        case Hold::Dying: player()->die_Start = true; break;
        case Hold::Dead: player()->die_End = true; break;
        case Hold::StageEnding: map()->changing = true; break;
    }
    const bool wasFading = fade().fading;
    row(kEmber80)->Click();
    EXPECT_EQ(popupText(), "");
    EXPECT_EQ(fade().fading, wasFading);
    EXPECT_EQ(dungeon().dungeonNow.stage, 0) << "no row was chosen";
    EXPECT_EQ(db().ticket, 10);
}
INSTANTIATE_TEST_SUITE_P(Table, DungeonEntryOnHold, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// A death the stage flow has not handled yet: a dungeon fade started now would hold the stage flow's
// end back until the reload threw it away, and the stored record would keep 0 hit points.
TEST_F(DungeonGame, ADeathNotHandledYetKeepsTheDungeonOutAndTheRefillIsStored) {
    start();
    db().stage = 40;
    db().stageMax = kEmber80.stage;
    db().stat_Hp = 0;
    player()->die_Start = true;
    row(kEmber80)->Click();
    EXPECT_FALSE(dungeon().dungeon_Enter);
    stepFrames(1);
    EXPECT_EQ(db().stage, 39) << "the stage flow handled the death";
    const int hpMax = Status::Instance()->stat_HpMax;
    relaunch();
    EXPECT_EQ(db().stat_Hp, hpMax);
}

// ---- Runs through the real stage scene ------------------------------------------------------

struct RunCase {
    const char* name;
    int ownedBefore;   // of the reward; negative: that far below the stack limit
    int doubleChance;  // with every roll at its low end, any chance above 0 doubles
    int ownedAfter;    // negative: that far below the stack limit
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
const RunCase kRuns[] = {
    {"PaysTheReward", 0, 0, 3},
    {"DoubledOnADoubleRoll", 0, 100, 6},
    {"DoubledAndClippedToTheStack", -3, 100, 0},
};

class DungeonClear : public DungeonGame, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DungeonClear, PaysUsesATicketAndReturnsToTheSameStage) {
    const auto& c = GetParam();
    start();
    db().stage = 77;
    db().stageMax = kEmber80.stage;
    item().itemInfo.clear();
    const int limit = item().StackLimit();
    const int before = c.ownedBefore < 0 ? limit + c.ownedBefore : c.ownedBefore;
    item().ItemPlus(kEmber, before);
    strongCharacter(c.doubleChance);
    app().setRandom(&lowRolls);
    dungeon().Open();

    row(kEmber80)->Click();
    ASSERT_TRUE(dungeon().dungeon_Enter);
    throughTheFade(1);
    EXPECT_FALSE(dungeon().dungeon_Enter);
    EXPECT_TRUE(dungeon().dungeon_Start);
    EXPECT_EQ(shortNotice(), message("dungeon_Start"));
    // The HUD rewrites its texts a few times a second, not every frame.
    EXPECT_TRUE(stepUntil([&] { return stageLabel() == "DUNGEON"; }, 0.5f)) << stageLabel();
    EXPECT_EQ(map()->sky->sprite, "Map/Sky_99");
    EXPECT_EQ(activeMonsters(), 1);
    EXPECT_TRUE(monsters().child(0)->activeSelf());
    EXPECT_EQ(monsters().child(0)->get<MonsterStatus>()->type, MonsterStatus::kBoss) << "a dungeon monster";

    ASSERT_TRUE(stepUntil([&] { return map()->changing; }, 20.0f));
    const int expected = c.ownedAfter <= 0 ? limit + c.ownedAfter : c.ownedAfter;
    EXPECT_EQ(owned(kEmber), expected);
    EXPECT_EQ(db().ticket, 1);
    EXPECT_EQ(db().stage, 77);
    EXPECT_EQ(shortNotice(), message("dungeon_Clear"));
    EXPECT_EQ(Quest::Instance()->processed(), std::vector<int>{3});
    stepFrames(1);
    EXPECT_EQ(dungeon().ticketCounter->text(), "Tickets 9/10");

    throughTheFade(2);
    EXPECT_FALSE(dungeon().dungeon_Start);
    EXPECT_EQ(db().stage, 77);
    EXPECT_TRUE(stepUntil([&] { return stageLabel() == "STAGE 77"; }, 0.5f)) << stageLabel();
    EXPECT_EQ(map()->sky->sprite, "Map/Sky_7");
    EXPECT_EQ(activeMonsters(), int(monsters().childCount()));
    EXPECT_EQ(dungeon().dungeonNow.stage, kEmber80.stage) << "the last dungeon stays chosen";

    app().setRandom(nullptr);
    relaunch();  // the ticket and the reward were saved by the kill
    EXPECT_EQ(db().ticket, 1);
    EXPECT_EQ(owned(kEmber), expected);
}
INSTANTIATE_TEST_SUITE_P(Table, DungeonClear, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DungeonGame, AFailedRunPaysNothingKeepsTheTicketAndStoresTheRefill) {
    start();
    db().stage = 77;
    db().stageMax = 1280;
    item().itemInfo.clear();
    const DungeonTable deep(1280, 3000007, 8);  // a monster far beyond a new character
    dungeon().Open();
    ASSERT_NE(row(deep), nullptr);
    row(deep)->Click();
    throughTheFade(1);
    ASSERT_TRUE(dungeon().dungeon_Start);

    ASSERT_TRUE(stepUntil([&] { return map()->changing; }, 20.0f));
    EXPECT_TRUE(player()->die_Start || player()->die_End);
    EXPECT_EQ(shortNotice(), message("dungeon_Failed"));
    EXPECT_EQ(db().ticket, 0);
    EXPECT_EQ(db().stage, 77);
    EXPECT_EQ(owned(3000007), 0);
    EXPECT_TRUE(Quest::Instance()->processed().empty());
    EXPECT_EQ(dungeon().ticketCounter->text(), "Tickets 10/10");
    const int hpMax = Status::Instance()->stat_HpMax;

    relaunch();  // quit during the fade: the stored record has the refill
    EXPECT_EQ(db().stat_Hp, hpMax);
    EXPECT_EQ(db().ticket, 0);
    EXPECT_EQ(db().stage, 77);
}

// ---- The window -----------------------------------------------------------------------------

TEST_F(DungeonGame, ButtonOpensTheWindowWithTheTicketCounterAndTabZero) {
    start();
    ASSERT_FALSE(dungeon().isOpen());
    tap({620, 670});  // the dungeon button, beside STAT in the status band
    ASSERT_TRUE(dungeon().isOpen());
    EXPECT_EQ(dungeon().ticketCounter->text(), "Tickets 10/10");
    db().ticket = 3;
    stepFrames(1);
    EXPECT_EQ(dungeon().ticketCounter->text(), "Tickets 7/10");

    // One row per shipped dungeon, in table order; the first opening shows tab 0's alone.
    GameObject& list = *dungeon().content;
    ASSERT_EQ(list.childCount(), dungeon().dungeonDB.size());
    int shown = 0;
    for (std::size_t i = 0; i < list.childCount(); ++i) {
        const DungeonList& r = *list.child(i)->get<DungeonList>();
        EXPECT_EQ(r.db.stage, dungeon().dungeonDB[i].stage) << i;
        EXPECT_EQ(list.child(i)->activeSelf(), r.db.item == kEmber) << i;
        shown += list.child(i)->activeSelf() ? 1 : 0;
    }
    EXPECT_GE(shown, 2);

    DungeonList& first = *list.child(0)->get<DungeonList>();
    EXPECT_EQ(first.gameObject().child(1)->get<eng::Label>()->text(), "[Dungeon] STAGE 20");
    const Slot& slot = *first.gameObject().getInChildren<Slot>(true);
    EXPECT_EQ(slot.itemInfo->id, kEmber);
    EXPECT_EQ(slot.gameObject().child(1)->get<eng::Label>()->text(), std::to_string(first.db.quantity));

    tap({712 - 34, 704 + 31});  // the close button
    EXPECT_FALSE(dungeon().isOpen());
}

TEST_F(DungeonGame, EachTabShowsOnlyItsRewardAndMarksItsButton) {
    start();
    dungeon().Open();
    GameObject& strip = tabs().gameObject();
    ASSERT_EQ(strip.childCount(), DungeonTab::tabItem.size());
    for (std::size_t tab = 0; tab < DungeonTab::tabItem.size(); ++tab) {
        strip.child(tab)->get<eng::Button>()->click();
        stepFrames(1);
        int shown = 0;
        for (std::size_t i = 0; i < dungeon().content->childCount(); ++i) {
            GameObject& r = *dungeon().content->child(i);
            EXPECT_EQ(r.activeSelf(), r.get<DungeonList>()->db.item == DungeonTab::tabItem[tab]) << tab << " " << i;
            shown += r.activeSelf() ? 1 : 0;
        }
        EXPECT_GE(shown, 2) << "tab " << tab << " has dungeons";
        for (std::size_t b = 0; b < strip.childCount(); ++b) {
            const bool chosen = b == tab;
            EXPECT_EQ(strip.child(b)->get<eng::Image>()->color(),
                      chosen ? eng::Color::fromBytes(68, 68, 68, 255) : eng::Color::white())
                << tab << " " << b;
            EXPECT_EQ(strip.child(b)->get<eng::Button>()->interactable(), !chosen) << tab << " " << b;
        }
    }
}

// ---- The rows exist before the strip filters them, in any start order ------------------------

enum class Order { ManagerThenStrip, StripThenManagerWiredLate, ManagerWiredLateThenStrip };
struct OrderCase {
    const char* name;
    Order order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
const OrderCase kOrders[] = {{"ManagerThenStrip", Order::ManagerThenStrip},
                             {"StripStartsFirst", Order::StripThenManagerWiredLate},
                             {"ManagerWiredAfterItsWake", Order::ManagerWiredLateThenStrip}};

class DungeonRowsFirst : public uishell_test::ShellScene, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Two rows of tab 0, one of tab 1, and one whose reward has no tab at all.
    const std::vector<DungeonTable> rows = {{20, 3000003, 1}, {30, 3000004, 1}, {40, 3000003, 2}, {50, 3000000, 1}};
    GameObject* content = nullptr;

    Dungeon& manager(eng::Scene& s) { return s.spawn("Dungeon").add<Dungeon>(rows); }
    void wire(Dungeon& d) {
        d.content = content;
        d.dungeonList = {"Row", [](GameObject& o) { o.add<DungeonList>(); }};
    }
    void strip(eng::Scene& s) {
        auto& bar = s.spawn("Tabs");
        for (int i = 0; i < 5; ++i) bar.addChild("Tab_" + std::to_string(i));
        bar.add<DungeonTab>().content = content;
    }
    std::vector<int> shownStages() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (content->child(i)->activeSelf()) out.push_back(content->child(i)->get<DungeonList>()->db.stage);
        return out;
    }
};

TEST_P(DungeonRowsFirst, FirstShowingHoldsOnlyTabZero) {
    const Order order = GetParam().order;
    build = [this, order](eng::Scene& s) {
        content = &s.spawn("Rows");
        if (order == Order::ManagerThenStrip) {
            wire(manager(s));  // wired inside the build: the manager wakes wired
            strip(s);
        }
    };
    load();
    eng::Scene& s = *app.scenes().find("UI");
    // Made outside the build, each component wakes at once, before the wiring below.
    if (order == Order::StripThenManagerWiredLate) {
        strip(s);
        wire(manager(s));
    } else if (order == Order::ManagerWiredLateThenStrip) {
        Dungeon& d = manager(s);
        strip(s);
        wire(d);
    }
    frames(1);
    ASSERT_EQ(content->childCount(), rows.size()) << "one row per dungeon, made once";
    EXPECT_EQ(shownStages(), (std::vector<int>{20, 40}));

    DungeonTab& tabs = *s.findRoot("Tabs")->get<DungeonTab>();
    tabs.Click(1);
    EXPECT_EQ(shownStages(), (std::vector<int>{30}));
    for (int tab : {2, 3, 4}) {
        tabs.Click(tab);
        EXPECT_EQ(shownStages(), std::vector<int>{}) << "a reward without a tab never shows";
    }
    tabs.Click(7);  // no such tab: nothing changes
    EXPECT_EQ(shownStages(), std::vector<int>{});
}
INSTANTIATE_TEST_SUITE_P(Table, DungeonRowsFirst, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
