#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
}

class Database;
class SM;

// One cell of the card collection. Children by index: 0 the icon image, 1 the tier label. `lv`
// holds the five star objects, star k standing for level k + 1. A button on the cell calls Click.
//
// Redrawn every frame from `Database.cardInfo` while shown: a card not owned is faded, an owned one
// shows a star per level. Levels never fall, so stars are only ever switched on.
class CardList final : public eng::Component {
public:
    std::vector<const CardTable*> cardTable;  // every row of this card id, in stored order
    std::array<eng::GameObject*, 5> lv{};

    void awake() override;
    void start() override;
    void update() override;
    void Refresh();
    // Hands the rows to the card panel (SM.cardPanel) and opens it.
    void Click();

private:
    eng::Handle<Database> db_;
    eng::CanvasChain shownChain_;
    eng::Handle<SM> sm_;
};
