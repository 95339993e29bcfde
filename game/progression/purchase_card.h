#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
}
class Card;
class Database;
class Firebase_Log;
class SM;

// The two draw buttons of the card window and the panel that shows what was drawn.
//
// A draw is paid and saved before any card is drawn; the whole batch is saved once after it. The
// result panel stays until the player closes it; the flash hides itself when it has played.
class PurchaseCard final : public eng::Component {
public:
    static constexpr int kPrice_1 = 100;
    static constexpr int kPrice_10 = 950;
    static constexpr int kMaxLevel = 5;  // Max.card

    // Plays its animation and sound each time it is switched on, then switches itself off.
    eng::GameObject* randomEffect = nullptr;
    // Child 0's child 1 holds the result cells, one per draw of a batch (at least ten); each cell is
    // an image with a rich-text label among its children.
    eng::GameObject* cardResultPanel = nullptr;

    void awake() override;
    void Buy_1();
    void Buy_10();
    void CardRandom(int count);
    // One card id by tier weight, then uniformly within the tier; hidden cards are never drawn.
    // 0 when the card manager has no card to give.
    int DrawCardId();

    // The tier a roll of 1 .. 10,000,000 falls in: the weights 45, 30, 20, 5 percent, walked from
    // tier 1 with each upper bound included.
    static int TierOfRoll(float roll);

private:
    void buy(int price, int count);
    eng::GameObject* resultCells() const;

    FoundAgain<Database> db_;
    FoundAgain<SM> sm_;
    FoundAgain<Card> cards_;
    FoundAgain<Firebase_Log> log_;
};
