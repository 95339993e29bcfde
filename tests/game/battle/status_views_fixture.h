/*
 * Builds the small battle scene shared by the bar and stats panel tests, with short ways to step
 * it and read it. SetUp() only prepares the data and the language. A test calls startViews()
 * itself before anything else here, because status and monsters are null until then and the
 * accessors look up objects made there.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/monster_status.h"
#include "game/battle/player_exp.h"
#include "game/battle/status.h"
#include "game/scenes/status_window.h"
#include "tests/game/data/data_fixture.h"

namespace battle_test {

// A new game's data object with the current stats and a short experience curve (levels 1 and 2
// only), the menu's status band with the real bars and panels, and three monster places, all off,
// with the stage's monster bar over them.
class StatusViews : public data_test::DataScene {
protected:
    Status* status = nullptr;
    eng::GameObject* monsters = nullptr;

    void SetUp() override {
        DataScene::SetUp();
        // Set before any view is built, so expected texts can be written in English.
        app.service<eng::Localization>().setLanguage("en");
    }
    void startViews() {
        start();
        eng::Scene& s = app.scene();
        status = &s.spawn("Status").add<Status>();
        s.spawn("PlayerExp").add<PlayerExp>(std::vector<ExpTable>{{1, 10000}, {2, 20000}});
        monsters = &s.spawn("Monsters");
        for (int i = 0; i < 3; ++i) {
            auto& m = monsters->addChild("Monster_" + std::to_string(i));
            m.add<MonsterStatus>();
            m.setActive(false);
        }
        auto& menu = s.spawn("Menu");
        menu.add<eng::RectTransform>().stretch();
        menu.addChild("StatusArea").add<eng::RectTransform>().stretch();
        BuildStatusWindows(s);
        BuildMonsterBar(s);
        // One frame runs here, so the bars are already filled in when a test first reads them.
        app.step();
    }
    void step(int n = 1) {
        for (; n > 0; --n) app.step();
    }
    eng::GameObject& bar(const char* role) {
        eng::Scene& s = app.scene();
        // Comparing with a std::string compares the characters; two plain char pointers would
        // compare addresses.
        eng::GameObject* o = role == std::string("MonsterHP")
                                 ? s.findRoot("MonsterBar")->findChild(role)
                                 : s.findRoot("Menu")->findChild("StatusArea")->findChild(role);
        EXPECT_NE(o, nullptr) << role;
        return *o;
    }
    // Parts of a bar are found by position: child 2 is the label, and the fill image is the first
    // child of child 1. Reordering a bar's children breaks these two readers.
    std::string barText(const char* role) { return bar(role).child(2)->get<eng::Label>()->text(); }
    eng::Color fillColor(const char* role) { return bar(role).child(1)->child(0)->get<eng::Image>()->color(); }
    MonsterStatus& place(int i) { return *monsters->child(std::size_t(i))->get<MonsterStatus>(); }
};

}  // namespace battle_test
