#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/routines/routine.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/crafting/record_finder.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
}
class MachineRecipe;
class MachineTimer;

class AnalyticsReports;
class Database;
class SM;
class Item;

// One row of the machine screen. It keeps no machine state of its own: every frame the screen is
// shown it redraws from the machine's two saved records (MachineInfo, and MachineListInfo while
// running or holding), so runs, collections and purchases made anywhere show at once.
//
// Children by position: 0 product slot, 1 name, 2 option text, 3 auto button (image; label at its
// child 1), 4 cover of the unbought auto switch, 5 progress slider (child 2 runs, child 3 time),
// 6 held-output slot, 7 lock cover (0 slot, 1 name, 3 unlock slider whose child 2 is the count).
// A MachineTimer sits disabled beside it.
class MachineList final : public eng::Component {
public:
    static constexpr int autoPrice = 30;
    static constexpr int unlockPrice = 100;
    static constexpr unsigned char darkGrey = 68;

    Recipe_CraftTable db;  // set by the machine screen before the row's first frame
    float progressFraction = 0.0f;
    int lastElapsed = 0;

    void awake() override;
    void start() override;
    void update() override;

    // Tap on the row: opens or closes the recipe panel of an idle machine, else collects the output.
    void Click();
    // Flips auto-repeat; on an idle machine starts one run with auto-repeat on instead.
    void Auto();
    void UnlockAuto();
    void Unlock();

    // Restarts a finished auto-repeating machine that holds less than its capacity, once a second.
    eng::Routine AutoRestartLoop();

private:
    MachineRecipe* recipePanel() const;
    void buy(int price, bool autoSwitch);
    void drawAutoButton(const MachineListInfo* record);
    // Seconds of one run at the machine's time level, worked out again only when the level changes.
    int cycleOf(const MachineInfo* info);
    // Shows or hides a cover; while the row is hidden, only when its wanted state changed.
    void showChild(std::size_t index, bool show, bool shown, int& last);
    void advanceProgress(const MachineListInfo& record, int cycle);
    void drawProgress(const MachineListInfo* record, int cycle);
    void drawHeld(const MachineListInfo* record, int cap);
    void drawLock(eng::GameObject& lock, const MachineInfo& info);

    MachineTimer* timer_ = nullptr;
    eng::Handle<Database> data_;
    eng::Handle<Item> store_;
    eng::Handle<SM> sm_;
    eng::Handle<AnalyticsReports> analytics_;
    std::shared_ptr<ItemInfo> held_;  // reused every frame for the held-output slot
    RecordFinder<MachineInfo> infoFinder_;
    RecordFinder<MachineListInfo> recordFinder_;
    int cycleLevel_ = -1, cycleTime_ = 0, cycle_ = 0;
    int coverShown_ = -1, lockShown_ = -1;  // what the covers were last set to; -1 not yet
    eng::CanvasChain shownChain_;
};
