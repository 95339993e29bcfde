/*
 * Builds the rich text that lists the bonuses of one card, one block per level, and shows it with
 * the card's icon. Opening only activates the object; onEnable then looks up the owned level in
 * the database and has OptionText format the rows. The rows therefore have to be in cardTable
 * before Open is called.
 */
#include "game/progression/card_panel.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"

namespace {

using Terms = LocalizedTerms::ItemInfo;

// One printable bonus: the CardTable column it reads, the function that supplies its name, and the
// text that ends the line. The name is a function so that it is fetched each time the text is
// built. A new bonus needs only another entry in the table below.
struct BonusLine {
    int CardTable::*column;
    std::string (*term)();
    const char* ending;
};

// The order the player reads a level's bonuses in. The potion bonus is a number of seconds, the
// only one without a percent sign.
const BonusLine kBonusLines[] = {
    {&CardTable::attackPer, &Terms::option_Equip_AttackPer, "%\n"},
    {&CardTable::defensePer, &Terms::option_Equip_DefensePer, "%\n"},
    {&CardTable::hitRatePer, &Terms::option_Equip_HitRatePer, "%\n"},
    {&CardTable::hpMaxPer, &Terms::option_Equip_HpMaxPer, "%\n"},
    {&CardTable::mpMaxPer, &Terms::option_Equip_MpMaxPer, "%\n"},
    {&CardTable::critDamagePer, &Terms::option_Equip_CritDamagePer, "%\n"},
    {&CardTable::damagePer, &Terms::option_Equip_DamagePer, "%\n"},
    {&CardTable::skillDamagePer, &Terms::option_Consume_SkillDamage, "%\n"},
    {&CardTable::normalMonsterDamagePer, &Terms::option_Equip_NormalMonsterDamagePer, "%\n"},
    {&CardTable::bossMonsterDamagePer, &Terms::option_Equip_BossMonsterDamagePer, "%\n"},
    {&CardTable::ignoreDefPer, &Terms::option_Equip_IgnoreDefPer, "%\n"},
    {&CardTable::exp, &Terms::option_Consume_Exp, "%\n"},
    {&CardTable::drop, &Terms::option_Consume_Drop, "%\n"},
    {&CardTable::slowResist, &Terms::option_Consume_SlowResist, "%\n"},
    {&CardTable::stageForce_1, &Terms::option_Consume_StageForce_1, "%\n"},
    {&CardTable::stageJump, &Terms::option_Card_StageJump, "%\n"},
    {&CardTable::stagePer, &Terms::option_Card_StagePer, "%\n"},
    {&CardTable::doubleChance, &Terms::option_Card_DoubleChance, "%\n"},
    {&CardTable::potionTime, &Terms::option_Card_PotionTime, "\n"},
    {&CardTable::skillChance, &Terms::option_Card_SkillChance, "%\n"},
};

// Both tags use the same grey and differ in alpha: ff is opaque, 55 is 85 of 255, about a third.
constexpr const char* kOwnedColour = "<color=#444444ff>";
constexpr const char* kOtherColour = "<color=#44444455>";

}  // namespace

void CardPanel::onEnable() { BuildOptionText(); }

void CardPanel::awake() { db_ = Database::Instance(); }

void CardPanel::Open() { gameObject().setActive(true); }

void CardPanel::Close() { gameObject().setActive(false); }

void CardPanel::BuildOptionText() {
    // The level stays 0 without rows, without a database or when no saved card has this id, and
    // OptionText then highlights no block.
    int owned = 0;
    if (!cardTable.empty() && cardTable.front()) {
        if (const Database* db = db_.get()) {
            const int id = cardTable.front()->id;
            for (const auto& c : db->cardInfo)
                if (c && c->id == id) {
                    owned = c->lv;
                    break;
                }
        }
    }
    // Without a first row the previous picture stays, while the text below is still replaced.
    if (icon && !cardTable.empty() && cardTable.front()) icon->setSpritePath(cardTable.front()->icon);
    if (option) option->setText(OptionText(cardTable, owned));
}

std::string CardPanel::OptionText(const std::vector<const CardTable*>& rows, int ownedLv) {
    std::string out;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The position in the list stands for the level, so the rows must be in level order. An
        // owned level of 3 picks k = 2; level 0 gives -1, which no row matches.
        const bool ownedRow = int(k) == ownedLv - 1;
        out += ownedRow ? kOwnedColour : kOtherColour;
        // A null row prints no bonuses but keeps its position, so the levels after it are still
        // numbered correctly.
        if (const CardTable* row = rows[k]) {
            for (const BonusLine& line : kBonusLines) {
                const int value = row->*line.column;
                if (value == 0) continue;
                // Each line starts with its level: an attackPer of 5 in the second row gives "2",
                // the term, " : 5%" and a line break.
                fmt::format_to(std::back_inserter(out), "{} {} : {}{}", k + 1, line.term(), value, line.ending);
            }
        }
        if (ownedRow) out += "</color>";
    }
    return out;
}
