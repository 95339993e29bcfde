/*
 * Describes the item stack in `itemInfo` and redraws that description on each update, even while
 * the canvas is hidden. A redraw first links the record to its table row, then picks the buttons
 * from `slotNum` and the row's kind, then writes the three texts. The button actions hide the
 * panel and hand the same record to ItemEquipment, or store its id as a quick-slot assignment. The
 * bonus text is driven by a table of columns, so one loop covers all kinds of item.
 */
#include "game/items/item_panel.h"

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/items/battle_views.h"
#include "game/items/item.h"
#include "game/items/item_equipment.h"
#include "game/items/slot.h"
#include "game/data/sm.h"

namespace {

using Terms = LocalizedTerms::ItemInfo;

// How a column's value is printed on its bonus line.
enum class Shown { Plain, Tenths, Hundredths };

// One bonus line: which column to read and how to print it. The line is the term, the separator,
// the value and the ending in that order, so a critRate of 25, shown in tenths, reads as the term
// followed by " : +2.5%". `term` is a function, called anew each time the line is printed.
struct OptionLine {
    int ItemTable::*column;
    std::string (*term)();
    const char* separator;
    Shown shown;
    const char* ending;
};

// The order of the lines is the order the player reads them in: equipment percentages, flat
// bonuses, then potion recoveries.
const OptionLine kOptionLines[] = {
    {&ItemTable::attackPer, &Terms::option_Equip_AttackPer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::defensePer, &Terms::option_Equip_DefensePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::hitRatePer, &Terms::option_Equip_HitRatePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::hpMaxPer, &Terms::option_Equip_HpMaxPer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::mpMaxPer, &Terms::option_Equip_MpMaxPer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::critDamagePer, &Terms::option_Equip_CritDamagePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::damagePer, &Terms::option_Equip_DamagePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::normalMonsterDamagePer, &Terms::option_Equip_NormalMonsterDamagePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::bossMonsterDamagePer, &Terms::option_Equip_BossMonsterDamagePer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::ignoreDefPer, &Terms::option_Equip_IgnoreDefPer, " : x", Shown::Plain, "%\n"},
    {&ItemTable::attack, &Terms::option_Consume_Attack, " : +", Shown::Plain, "\n"},
    {&ItemTable::defense, &Terms::option_Consume_Defense, " : +", Shown::Plain, "\n"},
    {&ItemTable::hitRate, &Terms::option_Consume_HitRate, " : +", Shown::Plain, "\n"},
    {&ItemTable::hpMax, &Terms::option_Consume_HpMax, " : +", Shown::Plain, "\n"},
    {&ItemTable::mpMax, &Terms::option_Consume_MpMax, " : +", Shown::Plain, "\n"},
    {&ItemTable::critRate, &Terms::option_Consume_CritRate, " : +", Shown::Tenths, "%\n"},
    {&ItemTable::critDamage, &Terms::option_Consume_CritDamage, " : +", Shown::Plain, "%\n"},
    {&ItemTable::damage, &Terms::option_Consume_Damage, " : +", Shown::Plain, "%\n"},
    {&ItemTable::skillDamage, &Terms::option_Consume_SkillDamage, " : +", Shown::Plain, "%\n"},
    {&ItemTable::normalMonsterDamage, &Terms::option_Consume_NormalMonsterDamage, " : +", Shown::Plain, "%\n"},
    {&ItemTable::bossMonsterDamage, &Terms::option_Consume_BossMonsterDamage, " : +", Shown::Plain, "%\n"},
    {&ItemTable::ignoreDef, &Terms::option_Consume_IgnoreDef, " : +", Shown::Plain, "\n"},
    {&ItemTable::attackSpeed, &Terms::option_Consume_AttackSpeed, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::moveSpeed, &Terms::option_Consume_MoveSpeed, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::bulletSpeed, &Terms::option_Consume_BulletSpeed, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::avoid, &Terms::option_Consume_Avoid, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::exp, &Terms::option_Consume_Exp, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::drop, &Terms::option_Consume_Drop, " : +", Shown::Hundredths, "%\n"},
    {&ItemTable::slowResist, &Terms::option_Consume_SlowResist, " : +", Shown::Plain, "\n"},
    {&ItemTable::stageForce_1, &Terms::option_Consume_StageForce_1, " : +", Shown::Plain, "\n"},
    {&ItemTable::hpRateRecover, &Terms::option_Potion_HpRateRecover, " : ", Shown::Plain, "%\n"},
    {&ItemTable::mpRateRecover, &Terms::option_Potion_MpRateRecover, " : ", Shown::Plain, "%\n"},
};

// The stored values are in tenths or hundredths of a percent; the division is done in float, as the
// rest of the game's arithmetic, and printed with at most seven significant digits and no trailing
// zeros (150 hundredths read 1.5, 200 read 2).
void appendValue(std::string& out, int value, Shown shown) {
    switch (shown) {
        case Shown::Plain: fmt::format_to(std::back_inserter(out), "{}", value); return;
        case Shown::Tenths: fmt::format_to(std::back_inserter(out), "{:.7g}", float(value) / 10.0f); return;
        case Shown::Hundredths: fmt::format_to(std::back_inserter(out), "{:.7g}", float(value) / 100.0f); return;
    }
}

// These belong to two different columns: the first two are compared with type_Big, the last two
// with type_Small.
constexpr int kEquipmentBig = 1;
constexpr int kUsableBig = 2;
constexpr int kStatItemKind = 200;
constexpr int kPotionKind = 201;

void show(eng::GameObject* button, bool on) {
    if (button) button->setActive(on);
}

}  // namespace

void ItemPanel::awake() {
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    sm_ = SM::Instance();
    if (!canvas) canvas = gameObject().get<eng::Canvas>();
    // Hidden until a slot is tapped.
    if (canvas) canvas->setEnabled(false);
}

void ItemPanel::update() {
    if (!itemInfo) return;
    // The order matters: SlotRefresh gives the record its row link, which ButtonRefresh and Text
    // then read. Run the other way round, a record not yet linked would show empty texts and no
    // button for its kind until the next update.
    SlotRefresh();
    ButtonRefresh();
    Text();
    // An inventory stack that was used up, discarded or equipped away leaves nothing to describe.
    if (slotNum == Slot::kInventory) {
        const Item* store = item_.get();
        if (store && !store->Find(itemInfo->id)) Close();
    }
}

void ItemPanel::Open() {
    if (canvas) canvas->setEnabled(true);
}

// Only the canvas changes. `itemInfo` stays set, and the button actions rely on that: they call
// Close first and use the record afterwards.
void ItemPanel::Close() {
    if (canvas) canvas->setEnabled(false);
}

bool ItemPanel::isOpen() const { return canvas && canvas->enabled(); }

void ItemPanel::Equip() {
    Close();
    SM* sm = sm_.get();
    if (itemInfo && sm && VELLUM_WIRED(sm->itemEquipment, SM::kOwner)) sm->itemEquipment->Equip(itemInfo);
}

void ItemPanel::Unequip() {
    Close();
    SM* sm = sm_.get();
    // The result is not needed here: the panel is already hidden, and ItemEquipment shows its own
    // message when the inventory has no room.
    if (itemInfo && sm && VELLUM_WIRED(sm->itemEquipment, SM::kOwner)) sm->itemEquipment->Unequip(itemInfo);
}

// Hit-point recovery wins when a potion has both columns: the two quick-slots never hold one id.
void ItemPanel::PotionEquip() {
    Close();
    Database* db = db_.get();
    if (!itemInfo || !db) return;
    // Only the id is stored and no unit leaves the inventory; the quick-slot looks the stack up by
    // that id at each tap. A record without a row, or with both recovery columns at 0, leaves both
    // assignments as they were.
    if (const ItemTable* row = itemInfo->itemDB) {
        if (row->hpRateRecover != 0) db->potionHP = itemInfo->id;
        else if (row->mpRateRecover != 0) db->potionMP = itemInfo->id;
    }
    db->Save();
}

void ItemPanel::SlotRefresh() {
    if (!slot) {
        // The preview re-links the row; without one the text still needs the link.
        if (itemInfo && !itemInfo->itemDB) itemInfo->LinkRow();
        return;
    }
    // The preview gets the same shared record, not a copy, so a changed quantity is there at the
    // next redraw.
    slot->itemInfo = itemInfo;
    slot->Refresh();
}

// Hides all five buttons, then shows those that fit, so nothing lingers from the stack shown
// before. A worn item gets Unequip alone. An inventory stack gets Delete plus at most one more:
// Equip for type_Big 1, otherwise Use for type_Small 200 or Potion_Equip for 201. Without a row
// only Delete remains, and a display-only `slotNum` shows no button.
void ItemPanel::ButtonRefresh() {
    for (eng::GameObject* b : {button_Equip, button_Unequip, button_Use, button_Delete, button_Potion_Equip})
        show(b, false);
    if (!itemInfo) return;
    if (slotNum == Slot::kEquipment) {
        show(button_Unequip, true);
        return;
    }
    if (slotNum != Slot::kInventory) return;
    const ItemTable* row = itemInfo->itemDB;
    if (row && row->type_Big == kEquipmentBig) show(button_Equip, true);
    else if (row && row->type_Small == kStatItemKind) show(button_Use, true);
    else if (row && row->type_Small == kPotionKind) show(button_Potion_Equip, true);
    show(button_Delete, true);
}

void ItemPanel::Text() {
    const ItemTable* row = itemInfo ? itemInfo->itemDB : nullptr;
    if (!row) {
        // A stack whose row is gone from the table: nothing true can be said about it.
        for (eng::Label* l : {names, info, option})
            if (l) l->setText("");
        return;
    }
    if (names) names->setText(TranslateTerm(TermKeys::itemName(row->id)));
    if (info) info->setText(InfoText(*row));
    if (option) option->setText(OptionText(*row));
}

// Builds the text from the row and the current stage's drop table, without touching the panel. For
// a stat item of tier 3 whose first drop entry has stage 12, the lines are the type, the tier
// ending in " : 3", the use text and the drop text ending in " 12". A type_Big other than 1 or 2
// gets no purpose line.
std::string ItemPanel::InfoText(const ItemTable& row) {
    std::string out = Terms::type();
    out += " : ";
    out += TranslateTerm(TermKeys::itemType(row.type_Small));
    out += '\n';
    out += Terms::tier();
    fmt::format_to(std::back_inserter(out), " : {}", row.tier);
    if (row.type_Big == kUsableBig) {
        if (row.type_Small == kPotionKind) out += '\n' + Terms::option_Potion();
        else if (row.type_Small == kStatItemKind) out += '\n' + Terms::option_Use();
    } else if (row.type_Big == kEquipmentBig) {
        out += '\n' + Terms::option_Equip();
    }
    // The drop table belongs to the stage scene; between two stage loads there is simply no line.
    if (eng::App* app = eng::App::current()) {
        if (const DropRows* drops = app->find<DropRows>()) {
            for (const DropTable& d : drops->Drops()) {
                // The first matching entry wins, so the order of the drop table decides which
                // stage is named; it need not be the lowest one.
                if (d.item != row.id) continue;
                out += '\n' + Terms::option_Drop();
                fmt::format_to(std::back_inserter(out), " {}\n", d.stage);
                break;
            }
        }
    }
    return out;
}

// Zero columns are skipped, so a row with attack 5 and critRate 25 gives two lines, " : +5" and "
// : +2.5%" after their terms, and a row with no bonus gives an empty string. Each line brings its
// own line break, the last one too.
std::string ItemPanel::OptionText(const ItemTable& row) {
    std::string out;
    for (const OptionLine& line : kOptionLines) {
        const int value = row.*line.column;
        if (value == 0) continue;
        out += line.term();
        out += line.separator;
        appendValue(out, value, line.shown);
        out += line.ending;
    }
    return out;
}
