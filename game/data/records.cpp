#include "game/data/records.h"

#include "game/data/singleton.h"
#include "game/data/utf8.h"
#include "game/items/item.h"
#include "game/progression/card.h"

void ItemTable::Derive() {
    type_Big = id / 1000000;
    type_Small = id / 10000;
    icon = "Item/" + std::to_string(id);
}

void CardTable::Derive() { icon = "Card/" + std::to_string(id); }

ItemInfo::ItemInfo(int id, int quantity) : id(id), quantity(quantity) { LinkRow(); }

void ItemInfo::LinkRow() {
    // Quiet lookup: a stack built while no item store is loaded (a view's preview) just stays unlinked.
    eng::App* app = eng::App::current();
    const Item* store = app ? app->find<Item>() : nullptr;
    itemDB = store ? store->rowIndex().find(id) : nullptr;
}

CardInfo::CardInfo(int id, int lv) : id(id), lv(lv) { LinkRow(); }

void CardInfo::LinkRow() {
    eng::App* app = eng::App::current();
    const Card* cards = app ? app->find<Card>() : nullptr;
    cardDB = cards ? cards->rowIndex().find(id, lv) : nullptr;
}

RankInfo::RankInfo(std::string_view names, int stage) : names(MakeValidUtf8(names)), stage(stage) {}
