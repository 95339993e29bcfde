/*
 * Fills the book with one row per listed item and keeps its bonus label current. awake finds the
 * managers, start builds the rows once from the item table, and update recounts the complete
 * entries in each shown frame, so a row finished by a click counts without any notice.
 */
#include "game/items/item_book.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/items/item.h"
#include "game/items/item_book_list.h"
#include "game/items/slot.h"

namespace {

constexpr int kPotionFirst = 2010000;
constexpr int kPotionLast = 2019999;

}  // namespace

// Both ends of the range are left out: 2010000 and 2019999 are not listed, while 2009999 and
// 2020000 are if they have a picture.
bool ItemBook::Listed(int id, bool hasPicture) { return hasPicture && (id < kPotionFirst || id > kPotionLast); }

std::string ItemBook::BonusText(int complete) {
    // Each complete row is worth a tenth: 25 rows give " x2.5%".
    return LocalizedTerms::ItemInfo::option_Drop() + fmt::format(" x{:.1f}%", double(complete) / 10.0);
}

void ItemBook::start() {
    if (built_) return;
    built_ = true;
    const Item* item = item_.get();
    if (!item || !content || !itemBookList) return;
    const eng::Assets& assets = app().service<eng::Assets>();
    // Taken by reference because each view keeps the row's address; a loop copy would leave it
    // dangling.
    for (const ItemTable& row : item->itemDB) {
        if (!Listed(row.id, assets.exists(row.icon))) continue;
        eng::GameObject& copy = app().instantiate(itemBookList, *content);
        if (auto* list = copy.getInChildren<ItemBookList>(true)) list->db = &row;
    }
}

void ItemBook::awake() {
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
}

void ItemBook::update() {
    if (!totalBonusText || !ShownOnScreen(gameObject(), shownChain_)) return;
    const Database* db = db_.get();
    int complete = 0;
    if (db)
        for (const auto& e : db->itemBookInfo)
            if (e && e->count == ItemBookList::kComplete) ++complete;
    totalBonusText->setText(BonusText(complete));
}

void ItemBook::Open() { gameObject().setActive(true); }

void ItemBook::Close() { gameObject().setActive(false); }
