/*
 * Opens the item book over the inventory panel and checks which items it lists, what a tap on a
 * row registers, and how progress and the total bonus are shown. Registering moves units from the
 * inventory into the book's entries in the database, up to 100 per item. Tests set up both sides
 * directly, click a row found by its item id, and compare inventory, entries and stored record.
 * Rows are bound to the data on each frame, so texts and colours are read after one.
 */
#include "game/items/item_book.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/status.h"
#include "game/items/item_book_list.h"
#include "game/items/item_panel.h"
#include "game/items/slot.h"
#include "tests/game/items/item_windows_fixture.h"

namespace {

using items_test::ItemWindows;
using items_test::Stacks;

constexpr int kOre = 3000000;

class ItemBookWindow : public ItemWindows {
protected:
    ItemBook* book = nullptr;
    eng::GameObject& bookObject() {
        return *root("Menu").findChild("Panels")->findChild("Panel_Inventory")->findChild("ItemBook");
    }
    void start() {
        ItemWindows::start();
        book = bookObject().get<ItemBook>();
        ASSERT_NE(book, nullptr);
        tabBar().TabClick(1);  // the book lies over the inventory panel
        book->Open();
        frames(2);  // rows made at the first opening, bound on their first frame
    }
    // Here row->db is the item's table row, not the fixture's database of the same name. Returns
    // null when the book has no row for the id, which is how the potions are shown to be missing.
    ItemBookList* rowOf(int id) {
        for (std::size_t i = 0; i < book->content->childCount(); ++i) {
            auto* row = book->content->child(i)->get<ItemBookList>();
            if (row && row->db && row->db->id == id) return row;
        }
        return nullptr;
    }
    // Keeps the order of the book's list, so comparisons check the order of entries as well as
    // their counts.
    std::vector<std::pair<int, int>> entries() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : db->itemBookInfo) out.push_back({e->id, e->count});
        return out;
    }
    std::string shortNotice() {
        eng::GameObject& notice = *root("Message").child(1);
        return notice.activeSelf() ? notice.child(0)->get<eng::Label>()->text() : "";
    }
};

TEST_F(ItemBookWindow, ListsEveryPicturedItemButThePotionsInTableOrder) {
    start();
    std::vector<int> listed, expected;
    for (std::size_t i = 0; i < book->content->childCount(); ++i)
        listed.push_back(book->content->child(i)->get<ItemBookList>()->db->id);
    // Only potions are left out here, pictures are not looked at, so equality also requires a
    // picture for every other item in the table.
    for (const ItemTable& row : item->itemDB)
        if (row.id < 2010000 || row.id > 2019999) expected.push_back(row.id);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(rowOf(2010000), nullptr);
    EXPECT_EQ(rowOf(2010102), nullptr);
    EXPECT_TRUE(item->itemInfo.size() <= 1) << "display records never enter the inventory";
}

// Both ends of the potion range, 2010000 and 2019999, are excluded, and their neighbours on either
// side are listed. Without a picture an id outside the range is refused as well.
TEST(ItemBookListing, SkipsPotionsAndItemsWithoutAPicture) {
    EXPECT_TRUE(ItemBook::Listed(2009999, true));
    EXPECT_FALSE(ItemBook::Listed(2010000, true));
    EXPECT_FALSE(ItemBook::Listed(2019999, true));
    EXPECT_TRUE(ItemBook::Listed(2020000, true));
    EXPECT_FALSE(ItemBook::Listed(3000000, false));
}

// One tap registers as many owned units as still fit, at most 100 in all.
TEST_F(ItemBookWindow, TapRegistersWhatFitsAndSaves) {
    start();
    struct Case {
        const char* what;
        int owned;
        int registered;  // -1: no entry yet
        int countAfter;
        int ownedAfter;  // 0: the stack left the inventory
    };
    // The units moved are the smaller of what is owned and 100 minus what is registered. With 250
    // owned and 80 registered, 20 fit, which leaves 230; with 5 and 40 all 5 move and the stack
    // goes.
    const Case cases[] = {
        {"30 owned, none registered", 30, -1, 30, 0},
        {"250 owned, 80 registered", 250, 80, 100, 230},
        {"150 owned, none registered", 150, -1, 100, 50},
        {"5 owned, 40 registered", 5, 40, 45, 0},
    };
    for (const Case& c : cases) {
        setInventory({{kOre, c.owned}});
        db->itemBookInfo.clear();
        // -1 leaves the book without any entry, which differs from an entry with count 0: the tap
        // then has to create it.
        if (c.registered >= 0) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(kOre, c.registered));
        // Saved first so that the stored record already holds this case's start, and a difference
        // afterwards comes from the tap.
        db->Save();
        const std::string before = stored();
        rowOf(kOre)->Click();
        EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{kOre, c.countAfter}})) << c.what;
        const Stacks left = c.ownedAfter ? Stacks{{kOre, c.ownedAfter}} : Stacks{};
        EXPECT_EQ(inventory(), left) << c.what;
        EXPECT_NE(stored(), before) << c.what;
        frames(1);
        EXPECT_EQ(shortNotice(), messageText("itemBook_Regist")) << c.what;
    }
}

TEST_F(ItemBookWindow, UnownedOrCompleteRowsIgnoreTaps) {
    start();
    // A full entry with 50 units still owned: nothing more fits, so the tap must not take any of
    // them.
    db->itemBookInfo = {std::make_shared<ItemBookInfo>(kOre, 100)};
    setInventory({{kOre, 50}, {2000000, 3}});
    db->Save();
    const std::string before = stored();
    rowOf(kOre)->Click();     // complete
    rowOf(3000001)->Click();  // not owned
    frames(1);
    EXPECT_EQ(inventory(), (Stacks{{kOre, 50}, {2000000, 3}}));
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{kOre, 100}}));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(shortNotice(), "");
}

TEST_F(ItemBookWindow, RowShowsProgressAndLightsUpWhenComplete) {
    start();
    db->itemBookInfo = {std::make_shared<ItemBookInfo>(kOre, 100), std::make_shared<ItemBookInfo>(2000000, 30)};
    frames(1);
    struct Case {
        int id;
        float value;
        const char* text;
        float alpha;
    };
    // Brightness has two steps and does not follow the progress: 30 registered and none registered
    // both give 0.3, and only 100 gives 1. The last row has no entry at all and must read as 0.
    for (const Case& c :
         {Case{kOre, 100, "100/100", 1.0f}, Case{2000000, 30, "30/100", 0.3f}, Case{3000001, 0, "0/100", 0.3f}}) {
        eng::GameObject& row = rowOf(c.id)->gameObject();
        EXPECT_EQ(row.child(1)->get<eng::Slider>()->value(), c.value) << c.id;
        EXPECT_EQ(row.child(1)->getInChildren<eng::Label>(true)->text(), c.text);
        Slot* view = row.getInChildren<Slot>(true);
        EXPECT_EQ(view->gameObject().child(0)->get<eng::Image>()->color().a, c.alpha) << c.id;
        EXPECT_EQ(view->gameObject().child(1)->get<eng::Label>()->text(), "") << "no quantity on a book slot";
    }
}

TEST_F(ItemBookWindow, BonusLabelCountsRowsAtExactlyAHundred) {
    start();
    EXPECT_EQ(book->totalBonusText->text(), "Drops from stage x0.0%");
    // Each complete row adds 0.1, so 25 of them make 2.5. The row at 99 adds nothing; were it
    // counted, the label would read 2.6.
    for (int i = 0; i < 25; ++i) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(3000000 + i, 100));
    db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(2000000, 99));
    frames(1);
    EXPECT_EQ(book->totalBonusText->text(), "Drops from stage x2.5%");
}

// Through the real scene: the header's book button opens the window, and a tap on a row's picture or
// on its bar registers, as a tap anywhere else on the row does.
TEST_F(ItemBookWindow, TapsOnTheRowsPictureAndBarRegister) {
    start();
    // start() leaves the book open, so it is closed here to make the header button do the opening.
    // Its rows remain and can still be read below.
    book->Close();
    eng::Input& input = app.service<eng::Input>();
    auto tap = [&](eng::Vec2 p) {
        input.pointerDown(p);
        app.step();
        input.beginFrame();
        input.pointerUp(p);
        app.step();
        input.beginFrame();
    };
    // The taps go by position, so the ids are taken from whichever rows come first and not fixed
    // in the test.
    const int first = book->content->child(0)->get<ItemBookList>()->db->id;
    const int second = book->content->child(1)->get<ItemBookList>()->db->id;
    // Different quantities show which row each tap reached: 30 must come from the picture of the
    // first, 12 from the bar of the second.
    setInventory({{first, 30}, {second, 12}});
    tabBar().TabClick(1);
    frames(1);
    tap({538, 806});  // the book button in the inventory header
    ASSERT_TRUE(book->gameObject().activeSelf());
    tap({94, 886});   // the first row's picture
    tap({227, 949});  // the second row's bar
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{first, 30}, {second, 12}}));
    // A tap on a bag slot opens the item panel, but the slot picture inside a book row must pass
    // the tap on to the row instead.
    EXPECT_FALSE(sm->itemPanel->isOpen());
}

}  // namespace
