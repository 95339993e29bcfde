#pragma once
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "game/data/wiring.h"  // every user of an entry checks it with VELLUM_WIRED

class ItemPanel;
class Message;
class Craft;
class Machine;
class ItemEquipment;
class Inventory;
class CardPanel;
class Daily_Reward;
class ItemDelete;
class ItemUse;

// SM, the shared-window locator (the short name is the one the game's design gives it): one
// component of the interface scene holding a pointer to each window that several parts open, so that
// a part shows the item panel or a message without knowing where the window sits. It holds the ten
// windows listed below and nothing else; it shows, hides and decides nothing itself.
//
// The windows are wired once by the interface scene and never changed by code.
// The windows live in the same scene as this locator, which stays loaded for the whole run, so plain
// pointers are safe; a null one means the scene did not wire it, which the locator reports once the
// scene is built (start) and every user checks with VELLUM_WIRED (game/data/wiring.h).
#define VELLUM_SM_WINDOWS(X)        \
    X(ItemPanel, itemPanel)         \
    X(Message, message)             \
    X(Craft, craft)                 \
    X(Machine, machine)             \
    X(ItemEquipment, itemEquipment) \
    X(Inventory, inventory)         \
    X(CardPanel, cardPanel)         \
    X(Daily_Reward, daily_Reward)   \
    X(ItemDelete, itemDelete)       \
    X(ItemUse, itemUse)

class SM final : public eng::Component, public Singleton<SM> {
public:
    // Who wires the entries, for the warnings of VELLUM_WIRED.
    static constexpr const char* kOwner = "SM, wired by BuildUiScene";
#define VELLUM_SM_ENTRY(Type, name) Type* name = nullptr;
    VELLUM_SM_WINDOWS(VELLUM_SM_ENTRY)
#undef VELLUM_SM_ENTRY

    // Once the scene that wires the entries is built (and woken): one warning naming every entry
    // left empty, so a window nobody wired is known before a button reaches for it.
    void start() override { wiring::ReportUnwired("SM", Unwired()); }

    // The names of the entries still empty, in the order above.
    std::vector<std::string_view> Unwired() const {
        std::vector<std::string_view> names;
#define VELLUM_SM_UNWIRED(Type, name) \
    if (!name) names.push_back(#name);
        VELLUM_SM_WINDOWS(VELLUM_SM_UNWIRED)
#undef VELLUM_SM_UNWIRED
        return names;
    }
};
