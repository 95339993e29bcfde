/*
 * Fills in what a record can work out from its own fields: kind numbers and icon paths for table
 * rows, row links for owned items and cards.
 */
#include "game/data/records.h"

#include "engine/core/app.h"
#include "game/data/row_sources.h"
#include "game/data/utf8.h"

void ItemTable::Derive() {
    // Integer division drops the lower digits: id 2000200 gives 2 here and 200 for type_Small.
    type_Big = id / 1000000;
    type_Small = id / 10000;
    icon = "Item/" + std::to_string(id);
}

void CardTable::Derive() { icon = "Card/" + std::to_string(id); }

ItemInfo::ItemInfo(int id, int quantity) : id(id), quantity(quantity) { LinkRow(); }

void ItemInfo::LinkRow() {
    // Quiet lookup: a stack built while no item store is loaded (a view's preview) just stays unlinked.
    eng::App* app = eng::App::current();
    const ItemRowSource* store = app ? app->find<ItemRowSource>() : nullptr;
    itemDB = store ? store->rowIndex().find(id) : nullptr;
}

CardInfo::CardInfo(int id, int lv) : id(id), lv(lv) { LinkRow(); }

void CardInfo::LinkRow() {
    eng::App* app = eng::App::current();
    const CardRowSource* cards = app ? app->find<CardRowSource>() : nullptr;
    // The row depends on the level too, so a level without a row leaves the link null.
    cardDB = cards ? cards->rowIndex().find(id, lv) : nullptr;
}

RankInfo::RankInfo(std::string_view names, int stage) : names(MakeValidUtf8(names)), stage(stage) {}
