/*
 * Checks what the interface scene's SM locator logs when some of its entries are empty. The
 * fixture builds the real scene, and each scene test either takes the wiring as built or clears
 * entries by hand. The report is then read from the captured log, after the locator's own start or
 * after a click that needs a cleared entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/singleton.h"
#include "game/data/sm.h"
#include "game/items/item_panel.h"
#include "game/items/slot.h"
#include "tests/game/items/item_windows_fixture.h"

namespace {

using items_test::ItemWindows;

constexpr const char* kUnwiredLine = "warn wiring: SM entries not wired: ";

// The first log line that starts with `prefix`, or empty.
std::string lineStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

using SmWiring = ItemWindows;

TEST_F(SmWiring, TheInterfaceSceneWiresEveryWindowItBuilds) {
    // A subset check passes with this one name missing or with nothing missing, so wiring that
    // window later does not break the test.
    start();
    // The daily reward window is not part of the interface yet.
    EXPECT_THAT(sm->Unwired(), ::testing::IsSubsetOf({std::string_view("daily_Reward")}));
}

TEST_F(SmWiring, AnEntryLeftEmptyIsNamedOnceTheSceneIsBuilt) {
    // The entries have to be cleared between the load and the first step, because the check runs
    // in that step.
    load();
    SM& locator = *app.scenes().find("UI")->findRoot("SM")->get<SM>();
    locator.craft = nullptr;
    locator.itemUse = nullptr;
    app.step();  // the locator starts after the whole scene is built
    const std::string line = lineStarting(logs.lines, kUnwiredLine);
    ASSERT_FALSE(line.empty()) << "an empty entry must be reported";
    EXPECT_NE(line.find("craft"), std::string::npos) << line;
    EXPECT_NE(line.find("itemUse"), std::string::npos) << line;
    // Naming a filled entry would send the reader to the wrong window, so these must stay out of
    // the line.
    for (const char* wired :
         {"itemPanel", "message", "machine", "itemEquipment", "inventory", "cardPanel", "itemDelete"})
        EXPECT_EQ(line.find(wired), std::string::npos) << wired << " is wired: " << line;
    EXPECT_EQ(logs.count(kUnwiredLine), 1) << "one check, one line";
}

TEST_F(SmWiring, AButtonThatReachesAnEmptyEntryNamesItAndDoesNothing) {
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build stops at the wiring assert instead";
#endif
    start();
    Slot& view = *app.instantiate(SlotTemplate(88), root("Menu")).get<Slot>();
    view.slotNum = Slot::kInventory;
    view.itemInfo = std::make_shared<ItemInfo>(2000000, 1);
    // Kept before the entry is cleared, so the panel can still be asked whether it opened.
    ItemPanel* panel = sm->itemPanel;
    sm->itemPanel = nullptr;
    view.Click();
    EXPECT_EQ(logs.count("warn wiring: sm->itemPanel is not wired (owner: SM, wired by BuildUiScene): "), 1);
    const std::string line = lineStarting(logs.lines, "warn wiring: sm->itemPanel");
    EXPECT_NE(line.find("game/items/slot.cpp:"), std::string::npos) << line;
    EXPECT_FALSE(panel->isOpen());
}

TEST(SingletonMiss, NamesTheTypeAsWritten) {
    EXPECT_EQ(TypeNameOf<SM>(), "SM");
    EXPECT_EQ(TypeNameOf<ItemPanel>(), "ItemPanel");
}

}  // namespace
