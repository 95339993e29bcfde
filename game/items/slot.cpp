/*
 * Draws one bound item stack into the child objects of a cell and sends a click on it to the
 * shared item panel. SlotTemplate creates the children in the order in which Refresh later fetches
 * them by index, so the two must be changed together. Refresh works from itemInfo and slotNum,
 * which the owning list sets; the view has no update of its own, so a new binding shows only after
 * the next Refresh. The ShownOnScreen functions let a caller skip such redraws while a canvas
 * hides the object.
 */
#include "game/items/slot.h"

#include <algorithm>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"
#include "game/ui/ui_builders.h"

namespace {

constexpr eng::Color kVisible{1, 1, 1, 1};
constexpr eng::Color kHidden{1, 1, 1, 0};
constexpr eng::Color kFull{1, 0, 0, 1};

// The panel is one window for every list, reached through the locator; it reads the kind of the
// slot to decide which actions it offers.
void openItemPanel(SM* sm, const std::shared_ptr<ItemInfo>& stack, int slotNum) {
    // Stack and slot number are stored before Open, so that whatever the opening triggers already
    // finds the new selection.
    if (!sm || !VELLUM_WIRED(sm->itemPanel, SM::kOwner)) return;
    sm->itemPanel->itemInfo = stack;
    sm->itemPanel->slotNum = slotNum;
    sm->itemPanel->Open();
}

}  // namespace

void Slot::awake() {
    sm_ = SM::Instance();
    item_ = Item::Instance();
}

void Slot::Refresh() {
    eng::GameObject& o = gameObject();
    // Only the children 0 to 2 are read below, so three are enough here.
    if (o.childCount() < 3) return;  // not a slot view; the template always has its four children
    auto* icon = o.child(0)->get<eng::Image>();
    auto* quantity = o.child(1)->get<eng::Label>();
    auto* extra = o.child(2)->get<eng::Label>();

    if (itemInfo) {
        // This comes before itemDB is read. The row may still be null afterwards, and then the
        // sprite is cleared so that a reused cell does not keep the picture of its previous stack.
        itemInfo->LinkRow();
        if (icon) {
            if (itemInfo->itemDB) icon->setSpritePath(itemInfo->itemDB->icon);
            else icon->clearSprite();
            icon->setColor(kVisible);
        }
        if (quantity) {
            // A quantity of 0 and every equipped item show no number: a stack of 5 reads "5" in
            // the inventory and is blank in the equipment window.
            const bool shown = itemInfo->quantity != 0 && slotNum != kEquipment;
            quantity->setText(shown ? std::to_string(itemInfo->quantity) : std::string());
            // Only inventory views set this colour. With a stack limit of 100, 99 stays white and
            // 100 turns red; without an Item instance nothing counts as full.
            if (slotNum == kInventory) {
                const Item* item = item_.get();
                const bool full = item && itemInfo->quantity >= item->StackLimit();
                quantity->setColor(full ? kFull : kVisible);
            }
        }
    } else {
        // An empty cell hides its icon through alpha 0 and leaves the child active, so the next
        // bound stack only has to set the colour back.
        if (icon) {
            icon->clearSprite();
            icon->setColor(kHidden);
        }
        if (quantity) quantity->setText("");
    }
    if (extra) extra->setText("");
}

void Slot::Click() {
    if (!itemInfo || itemInfo->id == 0) return;
    openItemPanel(sm_.get(), itemInfo, slotNum);
}

bool ShownOnScreen(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    // The walk begins at the object itself and ends at the root, so a single disabled canvas on
    // the way is enough to report it as hidden.
    for (const eng::GameObject* p = &o; p; p = p->parent()) {
        if (const auto* c = p->get<eng::Canvas>(); c && !c->enabled()) return false;
    }
    return true;
}

bool ShownOnScreen(const eng::GameObject& o, eng::CanvasChain& chain) { return chain.shown(o); }

eng::Template SlotTemplate(float size) {
    // The size is captured by value because the builder runs after this function has returned.
    return {"Slot", [size](eng::GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, {size, size});
                uib::image(o, eng::Color::white(), true).setSpritePath("UI/Slot");
                const float pad = size * 0.14f;
                uib::image(uib::node(o, "Icon", {pad, pad, size - 2 * pad, size - 2 * pad}), kHidden);
                // The corner texts keep a readable size on the small slots too: they grow into the icon.
                const float quantityH = std::max(size * 0.34f, 24.0f), extraH = std::max(size * 0.3f, 24.0f);
                // The y position is derived from the height, which keeps the far edge at 96% of
                // the cell: size 100 gives height 34 at y 62, while size 50 gives 17, raised to
                // 24, at y 24.
                auto& q = uib::labelNode(o, "Quantity", {4, size * 0.96f - quantityH, size - 10, quantityH}, "",
                                         size * 0.24f, kVisible, eng::HAlign::Right);
                q.setOutline({0, 0, 0, 0.9f}, 2);
                uib::labelNode(o, "Extra", {6, 4, size - 12, extraH}, "", size * 0.22f, kVisible, eng::HAlign::Left);
                auto& placeholder = uib::node(o, "Base", {pad, pad, size - 2 * pad, size - 2 * pad});
                uib::image(placeholder, {1, 1, 1, 0.55f});
                placeholder.setActive(false);
                // The button handler holds a plain pointer to the Slot; both components sit on the
                // same object.
                auto* self = &o.add<Slot>();
                o.add<eng::Button>().onClick([self] { self->Click(); });
            }};
}
