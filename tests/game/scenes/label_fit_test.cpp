// Every text the game can show stays inside the box of the label that shows it, in both languages.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"
#include "game/data/sm.h"
#include "game/ui/message.h"
#include "game/ui/tab.h"
#include "game/ui/ui_builders.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/game/scenes/title_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using eng::GameObject;

// The shipped terms of one language, read from the file itself so that a term no window asks for
// yet is checked too.
nlohmann::json termsOf(const std::string& language) {
    std::ifstream in(std::string(VELLUM_SOURCE_DIR) + "/assets/i18n/" + language + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The terms under `prefix`, with a long value in place of "{0}" (the longest a pop-up carries is the
// name of a set-aside save).
std::vector<std::string> termsUnder(const nlohmann::json& terms, std::string_view prefix, bool withValues = true) {
    std::vector<std::string> out;
    for (const auto& [key, value] : terms.items()) {
        if (key.rfind(prefix, 0) != 0 || !value.is_string()) continue;
        std::string text = value.get<std::string>();
        if (!withValues && text.find("{0}") != std::string::npos) continue;
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, "data_unreadable_20261230T104607Z_2");
        out.push_back(text);
    }
    return out;
}

std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void eachLabel(GameObject& o, const std::function<void(eng::Label&)>& f) {
    if (auto* l = o.get<eng::Label>()) f(*l);
    for (std::size_t i = 0; i < o.childCount(); ++i) eachLabel(*o.child(i), f);
}

void eachLabel(eng::App& app, const std::function<void(eng::Label&)>& f) {
    for (eng::Scene* s : app.scenes().loaded())
        for (std::size_t i = 0; i < s->rootCount(); ++i) eachLabel(s->root(i), f);
}

// The block as it is drawn lies inside the label's rectangle, and its size is one a player reads.
void expectFits(eng::Label& label, std::string_view text) {
    const std::string before = label.text();
    label.setText(text);
    const eng::RectF r = eng::uiFrameOf(label.gameObject()).local;
    if (r.w > 0 && r.h > 0 && !text.empty()) {
        const eng::Vec2 block = label.blockSizeIn({r.w, r.h});
        EXPECT_TRUE(label.fitsIn({r.w, r.h})) << pathOf(label.gameObject()) << " (" << r.w << " x " << r.h
                                              << ") shows \"" << text << "\" as " << block.x << " x " << block.y;
        EXPECT_GE(label.fittedFontSize({r.w, r.h}), uib::kMinTextSize) << pathOf(label.gameObject());
    }
    label.setText(before);
}

class LabelsFit : public game_test::GameRun, public ::testing::WithParamInterface<const char*> {
protected:
    nlohmann::json terms;
    void SetUp() override {
        memory->setString(eng::Localization::kLanguageKey, GetParam());
        terms = termsOf(GetParam());
        ASSERT_TRUE(terms.is_object());
    }
    bool hasFont() { return app().service<eng::TextRasterizer>().hasFont(); }
};

// Each tab's views fill their texts once shown: every label of every scene, with each tab open.
TEST_P(LabelsFit, EveryLabelOfTheGameHoldsWhatItShows) {
    startGame();
    if (!hasFont()) GTEST_SKIP() << "no interface font";
    ASSERT_EQ(app().service<eng::Localization>().language(), GetParam());
    db().stageMax = 25;  // the machine tab opens
    db().cash = 99999;
    stepFrames(2);
    Tab* tab = app().find<Tab>();
    ASSERT_NE(tab, nullptr);
    for (int i = 0; i < int(tab->tabPanel.size()); ++i) {
        tab->TabClick(i);
        stepFrames(2);
        eachLabel(app(), [](eng::Label& l) { expectFits(l, l.text()); });
    }
}

// The modal pop-up can show any message; the two notices any but those that carry a value (the
// names of set-aside saves), which only the modal pop-up shows.
TEST_P(LabelsFit, EveryMessageFitsEachMessageLabel) {
    startGame();
    if (!hasFont()) GTEST_SKIP() << "no interface font";
    Message* message = SM::Instance()->message;
    ASSERT_NE(message, nullptr);
    GameObject& root = message->gameObject();
    eng::Label* labels[] = {root.child(0)->child(0)->child(1)->get<eng::Label>(),
                            root.child(1)->child(0)->get<eng::Label>(),
                            message->mapMessage->child(0)->get<eng::Label>()};
    const auto messages = termsUnder(terms, "Message/message_");
    const auto notices = termsUnder(terms, "Message/message_", false);
    ASSERT_GE(notices.size(), 28u);
    for (eng::Label* l : labels) {
        ASSERT_NE(l, nullptr);
        for (const std::string& text : l == labels[0] ? messages : notices) expectFits(*l, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelsFit, ::testing::Values("en", "ko"));

// The title scene: the progress and retry lines, the sign-in panels, the ban and update screens.
class TitleLabelsFit : public title_test::TitleRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(TitleLabelsFit, EveryStartUpTextFitsTheLabelsThatShowIt) {
    store->setString(eng::Localization::kLanguageKey, GetParam());
    platform = plat::PlatformKind::IPhone;
    pressStart = false;
    launch();
    if (!app().service<eng::TextRasterizer>().hasFont()) GTEST_SKIP() << "no interface font";
    frames(64);
    const nlohmann::json terms = termsOf(GetParam());
    struct Shows {
        const char* name;                   // label objects of this name...
        std::vector<const char*> prefixes;  // ...can show the terms under these
    };
    const Shows shows[] = {
        {"ProcessText", {"Process/"}},
        {"RetryText", {"Banned/banned_Retry", "Version/version_Retry"}},
        {"Text", {"SignIn/", "Banned/", "Version/version_Text", "Services/"}},
    };
    int checked = 0;
    eachLabel(app(), [&](eng::Label& l) {
        expectFits(l, l.text());
        for (const Shows& s : shows) {
            if (l.gameObject().name() != s.name) continue;
            // Only the labels of the start-up windows, not every "Text" of the game.
            const std::string path = pathOf(l.gameObject());
            if (std::string_view(s.name) == "Text" && path.find("Window/Text") == std::string::npos) continue;
            for (const char* prefix : s.prefixes)
                for (const std::string& text : termsUnder(terms, prefix)) {
                    expectFits(l, text);
                    ++checked;
                }
        }
    });
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleLabelsFit, ::testing::Values("en", "ko"));

}  // namespace

namespace {

// Each button of the prestige windows lies inside its window's frame: the stat window's OK and Close
// once hung below it, thirteen rows having left them no room.
class WindowFrames : public game_test::GameRun {};

void expectButtonsInside(const GameObject& window, const GameObject& o) {
    if (o.get<eng::Button>() && o.activeInHierarchy()) {
        const eng::RectF frame = eng::uiFrameOf(window).screenRect();
        const eng::RectF b = eng::uiFrameOf(o).screenRect();
        EXPECT_TRUE(b.x >= frame.x && b.y >= frame.y && b.x + b.w <= frame.x + frame.w &&
                    b.y + b.h <= frame.y + frame.h)
            << pathOf(o) << " at " << b.x << "," << b.y << " " << b.w << "x" << b.h << " leaves its window at "
            << frame.x << "," << frame.y << " " << frame.w << "x" << frame.h;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) expectButtonsInside(window, *o.child(i));
}

TEST_F(WindowFrames, ThePrestigeWindowsHoldTheirButtons) {
    startGame();
    eng::Scene* ui = app().scenes().find("UI");
    ASSERT_NE(ui, nullptr);
    for (const char* name : {"PrestigeStat", "Prestige"}) {
        GameObject* root = ui->findRoot(name);
        ASSERT_NE(root, nullptr) << name;
        root->setActive(true);
        stepFrames(1);
        GameObject* window = nullptr;
        for (std::size_t i = 0; i < root->childCount() && !window; ++i)
            if (root->child(i)->name() == "Window") window = root->child(i);
        ASSERT_NE(window, nullptr) << pathOf(*root);
        expectButtonsInside(*window, *window);
        root->setActive(false);
    }
}

}  // namespace

namespace {

// Pictures of the pop-ups whose texts once ran past their frames, in each language, left in
// test-output/ for people to look at: the guest's ranking pop-up and the prestige notice. Each text's
// label lies inside its frame and holds its text.
class MessagePictures : public game_test::GameRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(MessagePictures, TheGuestRankingAndThePrestigeNoticeKeepEveryLetterInsideTheirFrames) {
    memory->setString(eng::Localization::kLanguageKey, GetParam());
    startGame();
    test_support::PictureTaker pictures;
    if (!pictures.install(app()) || !app().service<eng::TextRasterizer>().hasFont()) GTEST_SKIP() << "no renderer";
    Message* message = SM::Instance()->message;
    ASSERT_NE(message, nullptr);
    GameObject& root = message->gameObject();
    struct Shot {
        const char* key;
        bool modal;
        const char* name;
    };
    for (const Shot& shot :
         {Shot{"etc_NeedAccount", true, "rank_guest"}, Shot{"prestige_Notnow", false, "prestige_notice"}}) {
        if (shot.modal) message->Popup(shot.key);
        else message->PopupShorts(shot.key);
        stepFrames(shot.modal ? 2 : 30);  // the notice grows in from a point
        const std::string file = std::string("message_") + shot.name + "_" + GetParam() + ".png";
        EXPECT_TRUE(pictures.shoot(file.c_str()));
        GameObject& frame = shot.modal ? *root.child(0)->child(0) : *root.child(1);
        eng::Label* label = shot.modal ? frame.child(1)->get<eng::Label>() : frame.child(0)->get<eng::Label>();
        ASSERT_NE(label, nullptr) << shot.name;
        const eng::RectF box = eng::uiFrameOf(frame).screenRect();
        const eng::RectF text = eng::uiFrameOf(label->gameObject()).screenRect();
        EXPECT_TRUE(text.x >= box.x && text.y >= box.y && text.x + text.w <= box.x + box.w &&
                    text.y + text.h <= box.y + box.h)
            << shot.name;
        const eng::RectF local = eng::uiFrameOf(label->gameObject()).local;
        EXPECT_TRUE(label->fitsIn({local.w, local.h})) << shot.name << ": \"" << label->text() << "\"";
        if (shot.modal) message->gameObject().child(0)->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MessagePictures, ::testing::Values("en", "ko"));

}  // namespace
