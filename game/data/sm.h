#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"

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

// The windows that several parts open, wired once by the interface scene and never changed by code.
// The windows live in the same scene as this locator, which stays loaded for the whole run, so plain
// pointers are safe; a null one means the scene did not wire it.
class SM final : public eng::Component, public Singleton<SM> {
public:
    ItemPanel* itemPanel = nullptr;
    Message* message = nullptr;
    Craft* craft = nullptr;
    Machine* machine = nullptr;
    ItemEquipment* itemEquipment = nullptr;
    Inventory* inventory = nullptr;
    CardPanel* cardPanel = nullptr;
    Daily_Reward* daily_Reward = nullptr;
    ItemDelete* itemDelete = nullptr;
    ItemUse* itemUse = nullptr;
};
