#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

class Database;
class Item;
class PotionStats;
class SFX;
class SM;

// One potion quick-slot of the interface: drinks the potion assigned in Database.potionHP ("HP") or
// Database.potionMP ("MP") with one tap and shows how many the inventory holds. Assigning never moves
// the item; the count is the inventory's.
//
// Object tree, used by child index: 0 the potion icon (Image), 1 the cool-down overlay (Image whose
// fill amount runs from 1 to 0), 2 the count label. The object's button calls PotionUse. A missing
// child is skipped.
//
// The quick-slot never shows a message: a tap that cannot drink does nothing.
class Potion final : public eng::Component {
public:
    static constexpr float kCoolSeconds = 60.0f;  // shortened by Status.stat_PotionTime

    std::string type = "HP";  // "HP" or "MP"
    bool cooling = false;

    void awake() override;
    void update() override;  // Refresh
    // A cool-down cut short with the component must not lock the quick-slot for the rest of the run.
    void onDisable() override;

    void PotionUse();
    void Refresh();
    // The cool-down on game time: `wait` seconds, the overlay shrinking from full to empty. A wait of
    // zero or less has no cool-down at all.
    eng::Routine CoolTime(float wait);

    // The item id assigned to this quick-slot, 0 when none.
    int assigned() const;
    bool isHp() const { return type == "HP"; }

private:
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    eng::Handle<SM> sm_;
    eng::Handle<PotionStats> stats_;
    eng::Handle<SFX> sfx_;
};
