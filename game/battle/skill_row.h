#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/singleton.h"

class AnalyticsReports;
class Database;
class SkillManager;
class SM;

// One row of the skill panel (the record already uses the name SkillList for the owned-skill list).
// Children by index: 1 level, 2 and 3 mana cost now and next, 4 and 5 cool-down now and next,
// 7 the lock overlay with the button that opens the unlock pop-up. A locked row shows the level-1
// figures. A missing child is skipped.
class SkillRow final : public eng::Component {
public:
    static constexpr int kUpgradePrice = 40;  // cash

    int id = 0;

    void awake() override;
    void update() override;  // Refresh while the panel is shown, else when the owned level changed
    void Refresh();

    // One level up for 40 cash: "skill_Max" at the top level, "notEnough_Cash" when short.
    void Click();
    // Opens the unlock pop-up for this row's skill, when it is still locked, and closes the panel.
    void Unlock();

    // "<Skill/skill_Cooltime> <seconds><Skill/skill_Sec>"
    static std::string CoolText(int seconds);

private:
    eng::CanvasChain shownChain_;
    int drawnLv_ = -1;  // the owned level the texts were last drawn for
    // The panel refreshes its rows also while it was never shown.
    FoundAgain<Database> db_;
    FoundAgain<SM> sm_;
    FoundAgain<AnalyticsReports> analytics_;
    FoundAgain<SkillManager> manager_;
};
