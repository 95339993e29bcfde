#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

class AnalyticsReports;
class Database;
class SM;

namespace eng {
class Label;
}

// The dialog that sells one more inventory slot (Database.slot + 1) for 10 x level + 10 cash.
// Shown and hidden by activating its object. It refuses to stay open at the top level, and hides
// itself at every confirm, so one opening buys at most one level.
class InventorySlot final : public eng::Component {
public:
    static constexpr int kSlotsPerLevel = 1;
    static constexpr int kPriceStep = 10;

    eng::Label* priceText = nullptr;
    eng::Label* plusText = nullptr;

    void awake() override;
    void update() override;  // price and gain

    void Open();  // at the top level: "max_Buy", and the dialog stays hidden
    void Close();
    void SlotBuy();

    static int Price(int level) { return kPriceStep * level + kPriceStep; }

private:
    // Open() comes before the dialog was ever shown, so these find their manager themselves then.
    FoundAgain<Database> db_;
    FoundAgain<SM> sm_;
    FoundAgain<AnalyticsReports> analytics_;
};
