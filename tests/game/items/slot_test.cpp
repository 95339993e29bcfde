/*
 * Checks how a Slot view draws its item record and what a tap on it does. The fixture builds the
 * view from its template under the Menu root, then each test sets slotNum and itemInfo, calls
 * Refresh or Click, and reads the icon and labels or the item panel. Labels are given odd values
 * beforehand, so a label that was written can be told from one left alone. The view is null until
 * start() has run, so every test begins with it.
 */
#include "game/items/slot.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/items/item_panel.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/case_names.h"

namespace {

using items_test::ItemWindows;

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kScene{0.2f, 0.9f, 0.3f, 1};  // a display list's own label colour

class SlotView : public ItemWindows {
protected:
    Slot* view = nullptr;
    void start() {
        ItemWindows::start();
        auto& holder = root("Menu");
        view = app.instantiate(SlotTemplate(88), holder).get<Slot>();
        ASSERT_NE(view, nullptr);
        // These planted values are evidence: kScene surviving a Refresh means the colour was left
        // alone, while "stale" has to be gone after one.
        quantity().setColor(kScene);
        extra().setText("stale");
    }
    // The scene's panel, or a bare one on its own canvas when the scene has none.
    ItemPanel* itemPanel() {
        if (!sm->itemPanel) {
            auto& o = app.scenes().find("UI")->spawn("ItemPanel");
            o.add<eng::Canvas>();
            sm->itemPanel = &o.add<ItemPanel>();
        }
        return sm->itemPanel;
    }
    // The three accessors depend on the child order of the template: icon, quantity, then the
    // extra label. Reordering the children breaks them.
    eng::Image& icon() { return *view->gameObject().child(0)->get<eng::Image>(); }
    eng::Label& quantity() { return *view->gameObject().child(1)->get<eng::Label>(); }
    eng::Label& extra() { return *view->gameObject().child(2)->get<eng::Label>(); }
};

struct QuantityCase {
    const char* name;
    int slotNum;
    int stackLevel;  // Database.stack
    int quantity;
    const char* text;
    eng::Color colour;
};
void PrintTo(const QuantityCase& c, std::ostream* os) { *os << c.name; }
// Red starts at the limit itself: at stack level 0 a quantity of 99 is white and 100 is red. At
// level 1 the same 100 is white again. Rows that expect kScene are those where Refresh must not
// touch the colour.
const QuantityCase kQuantities[] = {
    {"InventoryAtTheLimitIsRed", Slot::kInventory, 0, 100, "100", kRed},
    {"InventoryBelowTheLimitIsWhite", Slot::kInventory, 0, 99, "99", kWhite},
    {"TheLimitFollowsTheStackLevel", Slot::kInventory, 1, 100, "100", kWhite},
    {"InventoryAboveTheLimitIsRed", Slot::kInventory, 0, 130, "130", kRed},
    {"EquipmentNeverShowsANumber", Slot::kEquipment, 0, 1, "", kScene},
    {"DisplayKeepsItsSceneColour", 0, 0, 100, "100", kScene},
    {"ZeroShowsNoNumber", 0, 0, 0, "", kScene},
};
class SlotQuantity : public SlotView, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(SlotQuantity, ShowsTheIconAndTheNumberByKind) {
    const QuantityCase& c = GetParam();
    start();
    db->stack = c.stackLevel;
    view->slotNum = c.slotNum;
    view->itemInfo = std::make_shared<ItemInfo>(3000000, c.quantity);
    view->itemInfo->itemDB = nullptr;  // as loaded: the view links the row itself
    view->Refresh();
    EXPECT_EQ(quantity().text(), c.text);
    EXPECT_EQ(quantity().color(), c.colour);
    EXPECT_EQ(icon().color(), kWhite);
    EXPECT_NE(view->itemInfo->itemDB, nullptr);
    EXPECT_EQ(extra().text(), "");
}
INSTANTIATE_TEST_SUITE_P(Table, SlotQuantity, ::testing::ValuesIn(kQuantities), test_support::CaseName());

TEST_F(SlotView, AnEmptyViewHidesItsIconAndClearsItsLabels) {
    start();
    view->slotNum = Slot::kInventory;
    // Fills the view first, so that the second Refresh has an icon and a number to clear.
    view->itemInfo = std::make_shared<ItemInfo>(3000000, 7);
    view->Refresh();
    view->itemInfo = nullptr;
    extra().setText("stale");
    view->Refresh();
    EXPECT_EQ(icon().color(), (eng::Color{1, 1, 1, 0}));
    EXPECT_EQ(quantity().text(), "");
    EXPECT_EQ(extra().text(), "");
}

TEST_F(SlotView, ATapOpensThePanelOnTheVeryRecordWithTheSlotKind) {
    start();
    ItemPanel* panel = itemPanel();
    auto record = std::make_shared<ItemInfo>(3000000, 7);
    view->slotNum = Slot::kEquipment;
    view->itemInfo = record;
    view->gameObject().get<eng::Button>()->click();
    // This compares shared pointers, so a copy with equal fields would fail.
    EXPECT_EQ(panel->itemInfo, record);
    EXPECT_EQ(panel->slotNum, Slot::kEquipment);
    EXPECT_TRUE(panel->isOpen());
}

TEST_F(SlotView, TappingAnEmptyViewOrIdZeroLeavesThePanelAlone) {
    start();
    ItemPanel* panel = itemPanel();
    panel->Close();
    view->slotNum = Slot::kInventory;
    // There are two ways to be empty: no record, or a record with id 0. The quantity of 3 shows
    // that the id decides.
    for (auto record : {std::shared_ptr<ItemInfo>(), std::make_shared<ItemInfo>(0, 3)}) {
        view->itemInfo = record;
        view->Click();
        EXPECT_FALSE(panel->isOpen());
        EXPECT_EQ(panel->itemInfo, nullptr);
    }
}

}  // namespace
