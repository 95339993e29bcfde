/*
 * Gives the database a fixed set of skills, opens their tab and takes two pictures, one of the
 * panel with the bar and one of the unlock pop-up. It checks that each picture could be taken, not
 * what it shows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/skill_button.h"
#include "game/battle/skill_manager.h"
#include "game/battle/skill_row.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using items_test::ItemWindows;

// Draws the skill tab with a few owned skills, one cooling down, and the unlock pop-up.
class SkillWindowsPicture : public ItemWindows {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        ItemWindows::SetUp();
        ASSERT_TRUE(pictures.install(app));
    }
};

TEST_F(SkillWindowsPicture, SkillTabBarAndUnlockPopUpRenderToPng) {
    start();
    SkillManager* manager = SkillManager::Instance();
    ASSERT_NE(manager, nullptr);
    db->skillInfo.clear();
    db->skillInfo.push_back(std::make_shared<SkillInfo>(0, 10));
    db->skillInfo.push_back(std::make_shared<SkillInfo>(1, 25));
    db->skillInfo.push_back(std::make_shared<SkillInfo>(2, 3));
    db->stat_Mp = 200;
    tabBar().TabClick(2);
    // The cast costs 30 of the 200 mana at level 3. After 4 of its 28 s the button is still
    // counting when the picture is taken.
    manager->Click(2);
    frames(framesOf(4.0f));
    EXPECT_TRUE(pictures.shoot("skills_panel.png"));
    // Skill 4 is not among the owned ones, so its row opens the pop-up.
    manager->gameObject().getInChildren<SkillRow>(true)->gameObject().parent()->child(4)->get<SkillRow>()->Unlock();
    frames(1);
    EXPECT_TRUE(pictures.shoot("skills_unlock.png"));
}

}  // namespace
