/*
 * Covers the link between owned cards and their table rows, and the windows that show them.
 * CardManagerScene uses a small hand-made table to test how a CardInfo finds its row by id and
 * level and how Status reads the result. The CardScene tests use the full interface: the grid
 * makes one cell per visible card, a cell shows fade and stars for the owned level, and a click
 * hands its rows to the panel.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/status.h"
#include "game/progression/card_list.h"
#include "game/progression/card_panel.h"
#include "game/ui/tab.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/progression/card_fixture.h"

namespace {

using cards_test::CardScene;
using cards_test::Owned;

CardTable cardRow(int id, int tier, int lv, int attackPer) {
    return CardTable::Of({.id = id, .tier = tier, .lv = lv, .attackPer = attackPer});
}

// The interface scene's managers in their real order: Database, then Status, then Card.
class CardManagerScene : public data_test::DataScene {
protected:
    Card* cards = nullptr;
    Status* status = nullptr;
    void SetUp() override {
        DataScene::SetUp();
        // The builder runs at every load of the scene, so these pointers move on to the new
        // objects when a test loads it again.
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            auto& o = s.spawn("Database");
            item = &o.add<Item>(rows);
            db = &o.add<Database>(data_test::testCipher());
            status = &s.spawn("Status").add<Status>();
            // The table holds two special cases. Card 7 has two rows for level 2, with 6 and 99,
            // to show which one is taken, and card 8 has a row for level 1 alone, so a saved level
            // 3 finds none.
            cards = &s.spawn("Card").add<Card>(std::vector<CardTable>{cardRow(7, 1, 1, 3), cardRow(7, 1, 2, 6),
                                                                      cardRow(7, 1, 2, 99), cardRow(8, 2, 1, 10)});
        });
    }
};

TEST_F(CardManagerScene, SavedCardsAreLinkedAtCreationBeforeTheFirstStats) {
    start();
    db->cardInfo = {std::make_shared<CardInfo>(7, 2), std::make_shared<CardInfo>(8, 3)};
    db->Save();
    app.scenes().load("UI");  // the next launch: no frame has run yet
    ASSERT_EQ(db->cardInfo.size(), 2u);
    ASSERT_NE(db->cardInfo[0]->cardDB, nullptr);
    EXPECT_EQ(db->cardInfo[0]->cardDB->attackPer, 6) << "the first row of an id and level wins";
    EXPECT_EQ(db->cardInfo[1]->cardDB, nullptr) << "a level without a row stays unlinked";
    // The 6 comes from card 7 at level 2; card 8 has no row and adds nothing. Had Status counted
    // before the cards were linked, the sum would be missing here.
    EXPECT_EQ(status->cardAttackPer, 6);
}

TEST_F(CardManagerScene, ALevelRaisedWithoutRelinkKeepsTheOldRow) {
    start();
    CardInfo card(7, 1);  // linked through the running manager
    ASSERT_NE(card.cardDB, nullptr);
    // The level and the row pointer are separate fields. Code that raises lv has to call LinkRow
    // afterwards, or the bonuses of the old level stay in force.
    card.lv = 2;
    EXPECT_EQ(card.cardDB->lv, 1);
    card.LinkRow();
    EXPECT_EQ(card.cardDB->lv, 2);
}

TEST_F(CardScene, GridHasACellPerCardButTheHiddenOnes) {
    start();
    // There are 20 card types but 18 cells: the last two, 1900 and 2000, get none. As they stand
    // at the end, cell i still matches cardType[i].
    ASSERT_EQ(cards->cardType.size(), 20u);
    EXPECT_EQ(cards->cardType.front()->id, 1101);
    EXPECT_EQ(cards->cardType[18]->id, 1900);
    EXPECT_EQ(cards->cardType[19]->id, 2000);
    for (const CardTable* row : cards->cardType) EXPECT_EQ(row->lv, 1);

    ASSERT_EQ(cards->content->childCount(), 18u);
    for (std::size_t i = 0; i < 18; ++i) {
        const CardList* cell = cards->content->child(i)->get<CardList>();
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->cardTable.size(), 5u);
        EXPECT_EQ(cell->cardTable.front()->id, cards->cardType[i]->id);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(cell->cardTable[std::size_t(k)]->lv, k + 1);
    }
    frames(1);  // the cells were made before the first frame and set themselves up at their start
    eng::GameObject& t3 = *cards->content->child(11);  // 1301
    EXPECT_EQ(t3.child(0)->get<eng::Image>()->spritePath(), "Card/1301");
    EXPECT_EQ(t3.child(1)->get<eng::Label>()->text(), "T3");
}

TEST_F(CardScene, CellsFadeCardsNotOwnedAndShowAStarPerLevel) {
    start();
    // Card 1102 is the second cell; the first, 1101, is not in the list and serves as the faded
    // one.
    own({{1102, 3}});
    root("Menu").findChild("TabBar")->get<Tab>()->TabClick(3);
    frames(1);
    const CardList* owned = cards->content->child(1)->get<CardList>();
    const CardList* other = cards->content->child(0)->get<CardList>();
    EXPECT_EQ(owned->gameObject().child(0)->get<eng::Image>()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(other->gameObject().child(0)->get<eng::Image>()->color().a, 0.3f);
    for (int k = 0; k < 5; ++k) {
        // Level 3 lights the stars at 0, 1 and 2, and leaves 3 and 4 off.
        EXPECT_EQ(owned->lv[std::size_t(k)]->activeSelf(), k < 3) << k;
        EXPECT_FALSE(other->lv[std::size_t(k)]->activeSelf()) << k;
    }
}

TEST_F(CardScene, ACellOpensThePanelOnItsRows) {
    start();
    own({{1101, 2}});
    CardList* cell = cards->content->child(0)->get<CardList>();
    cell->Click();
    CardPanel* panel = sm->cardPanel;
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->cardTable, cell->cardTable);
    EXPECT_EQ(panel->option->text(), CardPanel::OptionText(cell->cardTable, 2));
    // A draw while it is open shows only at the next opening.
    own({{1101, 3}});
    frames(1);
    EXPECT_EQ(panel->option->text(), CardPanel::OptionText(cell->cardTable, 2));
    panel->Close();
    // The text is built at the click, from the level owned at that moment.
    cell->Click();
    EXPECT_EQ(panel->option->text(), CardPanel::OptionText(cell->cardTable, 3));
}

}  // namespace
