#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/singleton.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
}

class Database;
class Item;
class SM;

// The worn items: at most one per equipment kind (type_Small 100..109), kept in
// Database.equipmentInfo, one record of quantity 1 each. Worn units are not in the inventory:
// Equip moves one unit out of it, Unequip moves it back. Both save when they change something.
//
// As a window it shows ten slot views under `content`, child i for kind 100 + i, each with a
// placeholder picture (child 3 of the view) while nothing of that kind is worn. Reached as
// SM.itemEquipment; the item panel calls Equip and Unequip. Records are taken by value so that
// one passed straight out of a list stays alive while the list drops it.
class ItemEquipment final : public eng::Component {
public:
    static constexpr int kKinds = 10;
    static constexpr int kFirstKind = 100;

    eng::GameObject* content = nullptr;
    std::array<std::string, kKinds> baseImage;  // placeholder picture path of each kind

    void awake() override;
    void start() override;   // hands each slot its placeholder picture
    void update() override;  // Refresh while the window is shown

    // Wears one unit of an inventory stack. A worn item of another id in the same kind is taken off
    // first; when that fails (its message is already shown) nothing changes. Wearing the id that is
    // already worn in that kind does nothing. A stack that is not an owned equipment item is refused
    // without a word: the panel never offers it, and wearing it would make an item out of nothing.
    void Equip(std::shared_ptr<ItemInfo> stack);
    // Returns a worn record to the inventory. Without a free slot "notEnough_Slot", with its stack
    // at the limit "max_Stack" (modal pop-ups), and nothing changes. True when it was taken off.
    bool Unequip(std::shared_ptr<ItemInfo> worn);
    void Refresh();

    // The first worn record of a kind (100..109), or null. Records loaded from the save have no row
    // link yet; they are linked here so a kind is never matched as empty and worn twice.
    std::shared_ptr<ItemInfo> WornOfKind(int kind) const;
    // The same in `db`; null without one.
    static std::shared_ptr<ItemInfo> WornOfKind(const Database* db, int kind);

private:
    void Refresh(const Database* db);

    // Equip and Unequip come from the item panel, also before this window was ever shown.
    FoundAgain<Database> db_;
    FoundAgain<Item> item_;
    FoundAgain<SM> sm_;
    eng::CanvasChain shownChain_;
};
