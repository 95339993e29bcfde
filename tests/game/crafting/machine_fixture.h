#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_list.h"
#include "game/crafting/machine_recipe.h"
#include "game/crafting/machine_timer.h"
#include "game/ui/keypad.h"
#include "game/ui/tab.h"
#include "game/progression/daily_reward.h"
#include "tests/game/items/item_panel_fixture.h"

namespace machine_test {

// Recipes of the shipped tables the tests lean on.
constexpr int kGuardTonic = 1;  // 2000200 x1, 10 s (5 s a run), 3 Slime Gel per run
constexpr int kGuardTonicItem = 2000200;
constexpr int kFocusTonic = 3;  // 12 s (6 s a run), 2 Slime Gel and 2 Timber per run
constexpr int kRedPotion = 6;   // 2010000 x2, 8 s (4 s a run), 2 Slime Gel per run
constexpr int kRedPotionItem = 2010000;
constexpr int kBluePotion = 7;  // 2010100 x2
constexpr int kSlimeGel = 3000000;
constexpr int kTimber = 3000002;
constexpr int kMachineTab = 5;

// The real interface scene, the machine screen built and started, an empty bag.
class MachineScene : public itemwin_test::ItemPanelScene {
protected:
    Machine* machine = nullptr;
    MachineRecipe* recipe = nullptr;

    void SetUp() override {
        ItemPanelScene::SetUp();
        machine = sm->machine;
        ASSERT_NE(machine, nullptr);
        recipe = machine->recipePanel();
        ASSERT_NE(recipe, nullptr);
        // A new game opens the daily reward over everything; the player closes it first.
        if (sm->daily_Reward) sm->daily_Reward->Close();
        // The panel closes itself while the machine screen is hidden, so the tests look at it.
        app.scenes().find("UI")->findRoot("Menu")->findChild("TabBar")->get<Tab>()->TabClick(kMachineTab);
        frames(1);
        ASSERT_TRUE(machine->shown());
    }

    MachineList* row(int id) const {
        for (std::size_t i = 0; i < machine->content->childCount(); ++i) {
            eng::GameObject& o = *machine->content->child(i);
            if (o.destroyPending()) continue;
            if (auto* r = o.get<MachineList>(); r && r->db.id == id) return r;
        }
        return nullptr;
    }
    std::shared_ptr<MachineInfo> info(int id) const { return Machine::FindInfo(*db, id); }
    std::shared_ptr<MachineListInfo> record(int id) const { return Machine::FindListInfo(*db, id); }
    void unlock(int id) { info(id)->lockCount = 100; }
    // Whole seconds of the fixture's 1/64 s frames.
    void seconds(int s) { frames(64 * s); }
    // The keypad reads its text in its own update and the panel clamps in the next one.
    void typeRuns(const std::string& text) {
        recipe->keypad->inputField->setText(text);
        frames(2);
    }
    std::string popupText() {
        eng::GameObject& popup = *app.scenes().find("UI")->findRoot("Message")->child(0);
        if (!popup.activeSelf()) return {};
        auto* l = popup.getInChildren<eng::Label>();
        return l ? l->text() : std::string();
    }
    static std::string labelText(eng::GameObject& o, std::size_t child) {
        auto* l = o.child(child)->getInChildren<eng::Label>(true);
        return l ? l->text() : std::string();
    }
    // Opens the panel on an unlocked idle machine through its row, as a tap does.
    void openPanel(int id) {
        unlock(id);
        row(id)->Click();
        frames(1);
    }
};

}  // namespace machine_test
