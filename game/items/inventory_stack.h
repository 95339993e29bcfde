#pragma once
#include "engine/core/component.h"

class Database;

namespace eng {
class Label;
}

// The dialog that sells one more stack level (Database.stack + 1: every stack holds 20 more) for
// 10 x level + 10 cash. Shown and hidden by activating its object; like the slot dialog it refuses
// to stay open at the top level and hides itself at every confirm.
class InventoryStack final : public eng::Component {
public:
    static constexpr int stackPlus = 10;  // per level, before the store doubles it
    static constexpr int kPriceStep = 10;

    eng::Label* priceText = nullptr;
    eng::Label* plusText = nullptr;

    void awake() override;
    void update() override;

    void Open();  // at the top level: "max_Buy", and the dialog stays hidden
    void Close();
    void StackBuy();

    static int Price(int level) { return kPriceStep * level + kPriceStep; }

private:
    eng::Handle<Database> db_;
};
