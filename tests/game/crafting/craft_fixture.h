/*
 * Opens the real crafting screen for tests and gives them short ways to use it as a player would
 * and to read the result. start() comes first: it fills craft and panel, which the other helpers
 * rely on, and switches to the craft tab. Helpers that click or type also run a frame, so a test
 * can read the screen straight after them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_filter.h"
#include "game/crafting/craft_list.h"
#include "game/crafting/craft_recipe.h"
#include "game/crafting/craft_recipe_list.h"
#include "game/crafting/craft_tab.h"
#include "game/ui/keypad.h"
#include "tests/game/items/item_windows_fixture.h"

namespace craft_test {

// The real interface scene with the shipped recipes, opened on the craft tab of the bottom menu.
// Shipped recipes used: 1 makes 2000200 from 3 x 3000000; 3 makes 2000300 from 2 x 3000000 and
// 2 x 3000002; 6 makes 2 x 2010000 from 2 x 3000000; 14 makes 3000009.
class CraftScreen : public items_test::ItemWindows {
protected:
    static constexpr int kCraftTab = 4;  // the menu's tab order: Equipment, Inventory, Skill, Card, Craft

    Craft* craft = nullptr;
    CraftRecipe* panel = nullptr;

    void start() {
        ItemWindows::start();
        craft = sm->craft;
        ASSERT_NE(craft, nullptr);
        panel = CraftRecipe::Instance();
        ASSERT_NE(panel, nullptr);
        tabBar().TabClick(kCraftTab);
        frames(1);
    }
    // Includes the inactive rows; shownProducts() is the one that leaves them out.
    std::vector<CraftList*> rows() const {
        std::vector<CraftList*> out;
        for (std::size_t i = 0; i < craft->content->childCount(); ++i)
            out.push_back(craft->content->child(i)->get<CraftList>());
        return out;
    }
    CraftList& row(int recipeId) const {
        for (CraftList* r : rows())
            if (r->db.id == recipeId) return *r;
        // A missing recipe is recorded as a failure, and the first row is returned so that the
        // reference has something to refer to. The list must therefore have at least one row.
        ADD_FAILURE() << "no row for recipe " << recipeId;
        return *rows().front();
    }
    // Product ids of the rows shown, in screen order.
    std::vector<int> shownProducts() const {
        std::vector<int> ids;
        for (CraftList* r : rows())
            if (r->gameObject().activeSelf()) ids.push_back(r->db.item);
        return ids;
    }
    // Picks from the recipe table in table order and ignores the rows, which gives an expected
    // list to hold against shownProducts(). A lambda passed as pick cannot capture anything.
    std::vector<int> productsWhere(bool (*pick)(int)) const {
        std::vector<int> ids;
        for (const Recipe_CraftTable& r : craft->recipes)
            if (pick(r.item)) ids.push_back(r.item);
        return ids;
    }
    static eng::Label& labelOf(eng::GameObject& o, std::size_t i) { return *o.child(i)->get<eng::Label>(); }
    bool panelOpen() const { return panel->canvas()->enabled(); }
    void setKeypad(const char* text) {
        panel->keypad->inputField->setText(text);
        frames(1);
    }
    std::string keypadText() const { return panel->keypad->inputField->text(); }
    void openOn(int recipeId) {
        row(recipeId).Click();
        frames(1);
        ASSERT_TRUE(panelOpen());
    }
    std::vector<CraftRecipeList*> lines() const {
        std::vector<CraftRecipeList*> out;
        for (std::size_t i = 0; i < panel->content->childCount(); ++i) {
            eng::GameObject& o = *panel->content->child(i);
            // Destroyed lines can remain children for a while, marked as pending. Without this
            // test, old lines would be counted along with the new ones.
            if (!o.destroyPending()) out.push_back(o.get<CraftRecipeList>());
        }
        return out;
    }
    // An item with no entry counts as 0.
    int owned(int id) const {
        const ItemInfo* e = item->Find(id);
        return e ? e->quantity : 0;
    }
    // Returns the recipe's machine record, adding a zeroed one if there is none, so a call may
    // change the data. The list holds shared pointers, so the reference stays valid when the list
    // grows.
    MachineInfo& machine(int recipeId) {
        for (auto& m : db->machineInfo)
            if (m->id == recipeId) return *m;
        db->machineInfo.push_back(std::make_shared<MachineInfo>(recipeId, 0, 0, false, 0));
        return *db->machineInfo.back();
    }
    // Counts matching plays in the backend's whole log and resets nothing, so compare the counts
    // before and after an action.
    std::size_t effects(const char* clip) {
        std::size_t n = 0;
        for (const auto& p : app.service<eng::AudioService>().nullBackend()->plays())
            if (p.source == eng::AudioPlay::Source::Effect && p.clip == clip) ++n;
        return n;
    }
    std::string shortText() {
        eng::GameObject& notice = *root("Message").child(1);
        // A hidden notice reads as empty, whatever text its label still holds.
        return notice.activeSelf() ? notice.child(0)->get<eng::Label>()->text() : "";
    }
    static eng::Color darkGrey() { return eng::Color::fromBytes(68, 68, 68, 255); }
};

}  // namespace craft_test
