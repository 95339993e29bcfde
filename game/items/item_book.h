#pragma once
#include <string>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/ui/canvas.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

class Database;
class Item;

// The item book window: one row (ItemBookList) per collectable item and the label with the drop
// bonus that complete rows give (counted by the current stats, not here).
//
// Shown and hidden by activating its object, so the hundred-odd rows cost nothing while it is closed;
// it lies over the inventory panel and hides with that panel's canvas when another tab is chosen.
// The rows are made before the window's first frame, that is at the first Open.
class ItemBook final : public eng::Component {
public:
    eng::Template itemBookList;            // one row
    eng::GameObject* content = nullptr;    // the rows' parent
    eng::Label* totalBonusText = nullptr;  // the bonus the whole book gives, as BonusText writes it

    void awake() override;
    void start() override;   // builds the rows
    void update() override;  // the bonus label

    void Open();
    void Close();

    // Rows of the item table that the book lists: those with a picture, potions left out.
    static bool Listed(int id, bool hasPicture);
    // The bonus label's text for `complete` rows at 100.
    static std::string BonusText(int complete);

private:
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    bool built_ = false;
    eng::CanvasChain shownChain_;
};
