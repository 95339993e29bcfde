#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

namespace eng {
class Image;
class Label;
}  // namespace eng
class Database;

// The detail window of one card: every bonus of every level, the owned level in full colour and the
// others faded. Held by SM.cardPanel; a collection cell sets `cardTable` and calls Open.
//
// Shown by activating its object, and the text is built at each activation only: a draw that raises
// the card while the panel is open shows at the next opening.
class CardPanel final : public eng::Component {
public:
    std::vector<const CardTable*> cardTable;  // the rows of one card id, in stored (level) order
    eng::Label* option = nullptr;             // a rich-text label, wired by the scene
    eng::Image* icon = nullptr;               // the card's picture; optional

    void awake() override;
    void onEnable() override;

    void Open();
    void Close();
    void BuildOptionText();

    // The text for the rows at an owned level (0 when the card is not owned). Only the owned level's
    // block closes its colour: the label keeps colours on a stack, so the later blocks' own opening
    // tags still decide how they look.
    static std::string OptionText(const std::vector<const CardTable*>& rows, int ownedLv);

private:
    FoundAgain<Database> db_;  // the text may be built before the panel was ever shown
};
