#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

class Database;
class Item;
class Keypad_Slider;
class SM;

// The pop-up that discards some or all of the stack the item panel holds (SM.itemPanel->itemInfo).
// The quantity is the keypad slider's `count`. Shown and hidden by activating its object.
class ItemDelete final : public eng::Component {
public:
    Keypad_Slider* keypad = nullptr;  // found among the children at creation when not wired

    void awake() override;

    void Open();
    void Close();
    // Confirm button: discards `count` units and saves, then hides itself. Silent, and changes
    // nothing, when fewer are owned than asked.
    void Delete();

private:
    FoundAgain<SM> sm_;
    FoundAgain<Item> store_;
    FoundAgain<Database> db_;
};
