// Casting skills from the bar, their cool-downs and hits, and buying and levelling them in the panel.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/monster_status.h"
#include "game/battle/player_attack.h"
#include "game/battle/skill.h"
#include "game/battle/skill_button.h"
#include "game/battle/skill_manager.h"
#include "game/battle/skill_row.h"
#include "game/battle/skill_unlock.h"
#include "game/data/localized_terms.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

// Runs the skill tests on a started game. The helpers reach buttons, rows and messages by their
// place among the children, so a change in the order of the UI objects has to be followed here.
class Skills : public game_test::GameRun {
protected:
    SkillManager* manager = nullptr;

    // Must run before the other helpers, since those that use manager find it null until then. It
    // empties the owned skills, so a test owns just what it adds with own(). It returns void
    // because ASSERT_NE can only stand in a void function.
    void start() {
        startGame();
        stepFrames(1);
        manager = SkillManager::Instance();
        ASSERT_NE(manager, nullptr);
        db().skillInfo.clear();
    }
    // Writes the record straight into the database, past price and level checks. It does not look
    // for an existing entry, so call it once per id after start().
    void own(int id, int lv) { db().skillInfo.push_back(std::make_shared<SkillInfo>(id, lv)); }
    // A skill that is not owned reads as level 0, which the refusal checks rely on.
    int lvOf(int id) { return SkillManager::OwnedLv(Database::Instance(), id); }
    eng::GameObject& ui(const char* name) { return *app().scenes().find("UI")->findRoot(name); }
    eng::GameObject& stageSkills() { return *app().scenes().find("Map")->findRoot("Skills"); }
    SkillButton& button(int id) { return *manager->skillButton[std::size_t(id)]->get<SkillButton>(); }
    // Under a button, child 1 is the cool-down fill, child 2 the seconds and child 3 the lock
    // overlay.
    std::string buttonText(int id) { return button(id).gameObject().child(2)->get<eng::Label>()->text(); }
    bool buttonTakesTaps(int id) { return button(id).gameObject().get<eng::Image>()->receivesTaps(); }
    bool panelOpen() { return manager->isOpen(); }
    // The short notice on screen, or empty.
    std::string notice() {
        // Under Message, child 1 is the short notice and child 0 the pop-up. An inactive one reads
        // as empty, so text left over from an earlier message is not taken for a new one.
        eng::GameObject& n = *ui("Message").child(1);
        return n.activeSelf() ? n.child(0)->get<eng::Label>()->text() : "";
    }
    std::string popup() {
        eng::GameObject& p = *ui("Message").child(0);
        return p.activeSelf() ? p.child(0)->child(1)->get<eng::Label>()->text() : "";
    }
    // The key is only the tail of the term: "skill_Mp" looks up "Message/message_skill_Mp".
    static std::string message(const char* key) { return TranslateTerm(std::string("Message/message_") + key); }
    // Goes from the row it finds up to the common parent and down again by index, so the rows must
    // stand in the order of their ids.
    SkillRow& row(int id) {
        return *manager->gameObject()
                    .findChild("Content")
                    ->getInChildren<SkillRow>(true)
                    ->gameObject()
                    .parent()
                    ->child(std::size_t(id))
                    ->get<SkillRow>();
    }
    // In a row, child 1 is the level, 2 and 3 the mana cost now and at the next level, 4 and 5 the
    // cool-down now and next, and 7 the lock overlay.
    std::string rowText(int id, std::size_t child) {
        return row(id).gameObject().child(child)->get<eng::Label>()->text();
    }
    SkillUnlock& unlock() { return *manager->unlockPopup->get<SkillUnlock>(); }
    std::vector<plat::RecordingAnalytics::Event> spends() { return analytics->named("spend_virtual_currency"); }
    // Needs at least one spend event, as back() on an empty vector is undefined. The temporary
    // vector lives until the whole expression is done, so the event stays valid while it is read.
    std::string lastSpend() { return test_support::ownParams(spends().back()); }
};

// Mana and cool-down both follow the owned level; exactly enough mana is enough.
TEST_F(Skills, CastSpendsTenManaPerLevelAndCoolsDownForThirtyOneLessTheLevel) {
    struct Case {
        int lv, mp;
        bool casts;
        int mpAfter, cool;
    };
    // Level 3 with 100 mana pays 30, keeps 70 and cools for 31 - 3 = 28 s. The refused rows are
    // one mana short of the price: 29 against 30 and 249 against 250.
    const Case cases[] = {{1, 10, true, 0, 30},
                          {25, 250, true, 0, 6},
                          {3, 100, true, 70, 28},
                          {3, 29, false, 29, 0},
                          {25, 249, false, 249, 0}};
    for (const Case& c : cases) {
        // A new start for each row, because the skill would still be cooling from the cast before
        // and the notice could be an old one.
        start();
        own(2, c.lv);
        db().stat_Mp = c.mp;
        const long long saves = counter->saves();
        const std::size_t live = stageSkills().childCount();
        manager->Click(2);
        EXPECT_EQ(db().stat_Mp, c.mpAfter) << c.lv << " " << c.mp;
        EXPECT_EQ(button(2).cooling, c.casts);
        EXPECT_EQ(stageSkills().childCount(), live + (c.casts ? 1u : 0u));
        // The button shows whole seconds cut down, so a cool-down of 30 s less one frame already
        // reads 29.
        if (c.casts) {
            EXPECT_GT(counter->saves(), saves) << "mana spent is saved at once";
            EXPECT_EQ(SkillManager::CoolSeconds(c.lv), c.cool);
            EXPECT_EQ(buttonText(2), std::to_string(c.cool - 1)) << "first update in the frame of the cast";
            EXPECT_FALSE(buttonTakesTaps(2));
        } else {
            EXPECT_EQ(notice(), message("skill_Mp"));
        }
    }
}

TEST_F(Skills, CastOfALockedSkillOpensThePanelAndSpendsNothing) {
    start();
    // Closed first, so that an open panel can only come from the click. With 500 mana at hand, a
    // lack of mana cannot be what stops the cast.
    manager->Close();
    db().stat_Mp = 500;
    manager->Click(4);
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(db().stat_Mp, 500);
    EXPECT_FALSE(button(4).cooling);
    EXPECT_EQ(stageSkills().childCount(), 0u);
}

// Either flag alone must block the cast, and silently: mana is plentiful and the skill is owned,
// so no notice may appear.
TEST_F(Skills, CastWhileTheCharacterGoesDownDoesNothing) {
    for (bool dead : {false, true}) {
        start();
        own(0, 1);
        db().stat_Mp = 100;
        (dead ? player()->die_End : player()->die_Start) = true;
        manager->Click(0);
        EXPECT_EQ(db().stat_Mp, 100);
        EXPECT_FALSE(button(0).cooling);
        EXPECT_EQ(notice(), "");
    }
}

// Level 3: 28 s shown as 27 at once, whole seconds down to 0, then empty and tappable again.
// Stopped game time holds the count.
TEST_F(Skills, CoolDownCountsWholeSecondsOnGameTime) {
    start();
    own(1, 3);
    db().stat_Mp = 30;
    manager->Click(1);
    EXPECT_EQ(buttonText(1), "27");
    stepSeconds(10.0f);
    EXPECT_EQ(buttonText(1), "17");
    app().time().timeScale = 0.0f;
    stepSeconds(5.0f);
    EXPECT_EQ(buttonText(1), "17");
    app().time().timeScale = 1.0f;
    // 10 s and 17.5 s make 27.5 of the 28 s, and the 5 s at time scale zero do not count. Half a
    // second is left, which reads 0 while the button still cools; the next second takes it past
    // the end.
    stepSeconds(17.5f);
    EXPECT_EQ(buttonText(1), "0");
    EXPECT_TRUE(button(1).cooling);
    EXPECT_FALSE(buttonTakesTaps(1));
    stepSeconds(1.0f);
    EXPECT_EQ(buttonText(1), "");
    EXPECT_FALSE(button(1).cooling);
    EXPECT_TRUE(buttonTakesTaps(1));
    EXPECT_FLOAT_EQ(button(1).gameObject().child(1)->get<eng::Image>()->fillAmount(), 0.0f);
}

TEST_F(Skills, BarLockOverlayFollowsOwnership) {
    start();
    own(5, 1);
    stepFrames(1);
    for (int id = 0; id < SkillManager::kSkillCount; ++id)
        EXPECT_EQ(button(id).gameObject().child(3)->activeSelf(), id != 5) << id;
}

// A skill object hits each monster once and at most ten of them; its collider goes off at the first
// contact and after a moment in any case, and the object goes once its animation has played.
TEST_F(Skills, SkillObjectHitsEachMonsterOnceAtMostTenAndThenGoes) {
    start();
    own(3, 7);
    db().stat_Mp = 1000;
    manager->Click(3);
    ASSERT_EQ(stageSkills().childCount(), 1u);
    eng::GameObject& o = *stageSkills().child(0);
    Skill& skill = *o.get<Skill>();
    EXPECT_EQ(skill.id, 3);
    EXPECT_EQ(o.localPosition().x, SkillManager::SpawnPosition(5).x) << "skills 3 and 5 share their spot";
    // The id is there straight after the cast, while the level is read only after a frame has run.
    stepFrames(1);
    EXPECT_EQ(skill.lv, 7);

    // The targets are bare colliders and the contacts are called by hand, so the count depends on
    // the handler alone and not on where anything stands.
    auto& bin = app().scenes().find("Map")->spawn("Targets");
    std::vector<eng::BoxCollider*> targets;
    for (int i = 0; i < 11; ++i)
        targets.push_back(&bin.addChild("T" + std::to_string(i)).add<eng::BoxCollider>(eng::BoxCollider::Settings{}));
    eng::BoxCollider& self = *o.get<eng::BoxCollider>();
    skill.onContactBegin(self, *targets[0]);
    EXPECT_FALSE(self.enabled());
    skill.onContactBegin(self, *targets[0]);
    EXPECT_EQ(skill.hitCount, 1) << "a monster already hit is left alone";
    // The collider is already off here, yet direct calls still count, so the limit must be kept by
    // the handler itself. Targets 1 to 9 bring the count from 1 to 10, and target 10 is refused.
    for (int i = 1; i < 11; ++i) skill.onContactBegin(self, *targets[std::size_t(i)]);
    EXPECT_EQ(skill.hitCount, Skill::kMaxHits) << "the eleventh is never hit";

    ASSERT_TRUE(stepUntil([&] { return stageSkills().childCount() == 0; }, 2.0f)) << "gone after one pass";
}

TEST_F(Skills, HitWindowSwitchesTheColliderOffWithoutAContact) {
    start();
    own(6, 1);
    db().stat_Mp = 10;
    manager->Click(6);
    eng::GameObject& o = *stageSkills().child(0);
    EXPECT_FLOAT_EQ(o.localPosition().y, 1.35f);
    // The collider has to live through the first frame, or a cast could never hit; by the fourth
    // it must be off although nothing touched it.
    stepFrames(1);
    EXPECT_TRUE(o.get<eng::BoxCollider>()->enabled());
    stepFrames(3);
    EXPECT_FALSE(o.get<eng::BoxCollider>()->enabled());
}

// Digits are joined wherever they stand, so "Sk1ll_2(Clone)" gives 12 and not 2. A name without
// digits gives -1, and so does a number too large for a 32-bit int.
TEST(SkillName, IdIsEveryDigitOfTheName) {
    struct Case {
        const char* name;
        int id;
    };
    for (const Case& c : {Case{"Skill_4", 4}, Case{"Sk1ll_2(Clone)", 12}, Case{"Skill", -1}, Case{"99999999999", -1}})
        EXPECT_EQ(Skill::IdFromName(c.name), c.id) << c.name;
}

// Upgrades cost 40 cash each up to level 25; every refusal leaves cash and level as they were.
TEST_F(Skills, UpgradeRaisesOneLevelForFortyCash) {
    // A null notice or popup means that none may be on screen.
    struct Case {
        int lv, cash;
        bool owned;
        int lvAfter, cashAfter;
        const char* notice;
        const char* popup;
    };
    // Covers the last paid step, 24 to 25, a purse one short at 39, a skill already at 25 that 100
    // cash cannot raise, and a skill not owned, whose click is ignored without a message.
    const Case cases[] = {{1, 40, true, 2, 0, "skill_Upgrade", nullptr},
                          {24, 100, true, 25, 60, "skill_Upgrade", nullptr},
                          {1, 39, true, 1, 39, nullptr, "notEnough_Cash"},
                          {25, 100, true, 25, 100, "skill_Max", nullptr},
                          {0, 100, false, 0, 100, nullptr, nullptr}};
    for (const Case& c : cases) {
        start();
        if (c.owned) own(0, c.lv);
        db().cash = c.cash;
        const std::size_t spent = spends().size();
        row(0).Click();
        EXPECT_EQ(lvOf(0), c.lvAfter) << c.lv << " " << c.cash;
        EXPECT_EQ(db().cash, c.cashAfter);
        EXPECT_EQ(notice(), c.notice ? message(c.notice) : "");
        EXPECT_EQ(popup(), c.popup ? message(c.popup) : "");
        // Only a real upgrade may report a spend, and its before and after must match the cash in
        // the database.
        if (c.lvAfter > c.lv && c.owned) {
            ASSERT_EQ(spends().size(), spent + 1);
            EXPECT_EQ(lastSpend(),
                      fmt::format(R"(spend_virtual_currency virtual_currency_name="cash" before={} after={} )"
                                  R"(value=40 item_name="upgrade" where="skill")",
                                  c.cash, c.cashAfter));
        } else {
            EXPECT_EQ(spends().size(), spent);
        }
    }
}

TEST_F(Skills, RowsShowCostsAndCoolDownsNowAndNext) {
    start();
    own(2, 10);
    manager->Open();
    stepFrames(1);
    const std::string cool = LocalizedTerms::Skill::skill_Cooltime() + " ";
    const std::string sec = LocalizedTerms::Skill::skill_Sec();
    struct Case {
        int id;
        const char* lv;
        const char* mp;
        const char* mpNext;
        int cool, coolNext;
        bool locked;
    };
    // Level 10 costs 10 * 10 = 100 mana and cools for 31 - 10 = 21 s; the next level costs 110 and
    // cools for 20 s. Skill 6 is not owned, so its row shows the figures of level 1 under the lock
    // overlay.
    for (const Case& c :
         {Case{2, "Lv. 10", "MP. 100", "MP. 110", 21, 20, false}, Case{6, "Lv. 1", "MP. 10", "MP. 20", 30, 29, true}}) {
        EXPECT_EQ(rowText(c.id, 1), c.lv);
        EXPECT_EQ(rowText(c.id, 2), c.mp);
        EXPECT_EQ(rowText(c.id, 3), c.mpNext);
        EXPECT_EQ(rowText(c.id, 4), cool + std::to_string(c.cool) + sec);
        EXPECT_EQ(rowText(c.id, 5), cool + std::to_string(c.coolNext) + sec);
        EXPECT_EQ(row(c.id).gameObject().child(7)->activeSelf(), c.locked);
    }
}

// The panel is closed nearly all the time: its rows still follow the owned level at once, and a
// change of language shows when it opens.
TEST_F(Skills, AClosedPanelsRowsFollowTheLevelAndCatchUpOnTheRestWhenItOpens) {
    start();
    stepFrames(1);
    ASSERT_FALSE(panelOpen());
    own(2, 10);
    stepFrames(1);
    EXPECT_FALSE(row(2).gameObject().child(7)->activeSelf());
    EXPECT_EQ(rowText(2, 1), "Lv. 10");
    EXPECT_EQ(rowText(2, 3), "MP. 110");
    // The owned level stays at 10, so only the opening of the panel gives the row cause to write
    // this label again.
    row(2).gameObject().child(4)->get<eng::Label>()->setText("stale");  // as a change of language leaves it
    manager->Open();
    stepFrames(1);
    EXPECT_EQ(rowText(2, 4), SkillRow::CoolText(21));
}

TEST_F(Skills, UnlockPopUpSellsTheRowsSkillAtItsPrice) {
    struct Case {
        int cash;
        bool buys;
    };
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        start();
        db().cash = c.cash;
        manager->Open();
        // The row only opens the pop-up and closes the panel; cash and ownership change in the
        // pop-up's own Unlock. That closes the pop-up first and then sells or refuses, and 499 is
        // one short of the price.
        row(6).Unlock();
        EXPECT_TRUE(manager->unlockPopup->activeSelf());
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(unlock().priceText->text(), "500");
        unlock().Unlock();
        EXPECT_FALSE(manager->unlockPopup->activeSelf()) << "closed whatever follows";
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(lvOf(6), c.buys ? 1 : 0);
        EXPECT_EQ(db().cash, c.buys ? 0 : 499);
        EXPECT_EQ(popup(), c.buys ? "" : message("notEnough_Cash"));
        if (c.buys) {
            EXPECT_EQ(lastSpend(), R"(spend_virtual_currency virtual_currency_name="cash" before=500 after=0 )"
                                   R"(value=500 item_name="unlock" where="skill")");
            // The row and the bar button are read after a frame, in which they pick up the new
            // ownership.
            stepFrames(1);
            EXPECT_FALSE(row(6).gameObject().child(7)->activeSelf());
            EXPECT_FALSE(button(6).gameObject().child(3)->activeSelf());
            EXPECT_EQ(rowText(6, 1), "Lv. 1");
        }
    }
}

// An owned skill is never sold twice, and a pop-up without a real skill sells nothing.
TEST_F(Skills, UnlockNeverSellsAnOwnedOrUnknownSkill) {
    start();
    own(1, 4);
    db().cash = 1000;
    row(1).Unlock();
    EXPECT_FALSE(manager->unlockPopup->activeSelf()) << "owned row opens nothing";
    // The ids are set directly, past the row that would have refused to open. 1000 cash would pay
    // for two skills, so the price is not what stops the sale.
    for (int id : {1, -1, 7}) {
        unlock().unlockId = id;
        unlock().Unlock();
    }
    EXPECT_EQ(db().cash, 1000);
    EXPECT_EQ(db().skillInfo.size(), 1u);
    EXPECT_EQ(lvOf(1), 4);
}

}  // namespace

namespace {

// Through the physics: a cast over the monster in front lands a skill hit on it.
TEST_F(Skills, CastOverAMonsterHitsItThroughThePhysics) {
    start();
    Status& s = pinStatus();
    // Set far above what a monster can withstand or dodge, so that a contact shows as lost hit
    // points and not as a miss.
    s.stat_Attack = 100000;
    s.stat_HitRate = 100000;
    own(0, 1);
    db().stat_Mp = 10;
    // No shots, so the monsters walk up to the character untouched.
    stepFrames(2);
    auto* attack = player()->gameObject().get<PlayerAttack>();
    // Running routines and the component are both stopped, so that neither can fire another shot.
    attack->stopAllRoutines();
    attack->setEnabled(false);
    MonsterStatus* front = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            for (std::size_t i = 0; i < monsters().childCount(); ++i) {
                eng::GameObject& m = *monsters().child(i);
                if (m.activeInHierarchy() && m.position().x < 0.1f) front = m.get<MonsterStatus>();
            }
            return front != nullptr;
        },
        20.0f));
    // Read right before the cast, with the shots off, so the drop within three frames comes from
    // the skill.
    const int hp = front->hp;
    manager->Click(0);
    stepFrames(3);
    EXPECT_LT(front->hp, hp);
}

}  // namespace
