#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

class Database;
class Item;
class SM;

// A button handler that spends one unit of the stack shown in the item panel (SM.itemPanel) and puts
// the machine records in recipe order. It adds or unlocks no machine, saves nothing and shows
// nothing; the next save of any part writes the new order. No control of the game binds it yet.
class ItemRegist_Machine final : public eng::Component {
public:
    void awake() override;
    void Regist_Machine();

private:
    FoundAgain<SM> sm_;
    FoundAgain<Item> store_;
    FoundAgain<Database> data_;
};
