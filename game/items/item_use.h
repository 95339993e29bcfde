#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

class Database;
class Item;
class Keypad_Slider;
class SFX;
class SM;
struct ItemTable;
struct PlayerState;

// The pop-up that consumes stat items from the stack the item panel holds (SM.itemPanel->itemInfo):
// each unit adds the row's flat columns to the player's base points, permanently. The quantity is
// the keypad slider's `count`. Shown and hidden by activating its object.
class ItemUse final : public eng::Component {
public:
    Keypad_Slider* keypad = nullptr;  // found among the children at creation when not wired

    void awake() override;

    void Open();
    void Close();
    // Confirm button. Refuses silently when fewer are owned than asked; refuses with "max_Stat" when
    // any raised stat would pass its cap, changing nothing. Otherwise consumes, raises, saves, plays
    // the use sound, says "success_Use" and hides itself.
    void Use();

    // Whether n units of `row` keep every raised stat within its cap (a sum equal to the cap fits).
    static bool FitsCaps(const PlayerState& state, const ItemTable& row, int n);
    // Adds n units of `row` to the base points, each sum held at Max.stat_ItemUse.
    static void Apply(PlayerState& state, const ItemTable& row, int n);

private:
    FoundAgain<SM> sm_;
    FoundAgain<Item> store_;
    FoundAgain<Database> db_;
    FoundAgain<SFX> sfx_;
};
