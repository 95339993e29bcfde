#include "game/services/exit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/image_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scenes/ui_scene.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using eng::GameObject;

// The real interface scene; frames are fed the way the windowed loop feeds them.
class QuitDialog : public uishell_test::ShellScene {
protected:
    eng::Input* input = nullptr;
    test_support::PictureTaker pictures;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        input = &app.service<eng::Input>();
        build = [](eng::Scene& s) { BuildUiScene(s); };
    }
    void start() {
        load();
        frame();
    }
    void frame() {
        app.step();
        input->beginFrame();
    }
    GameObject& dialog() { return *app.scenes().find("UI")->findRoot("Exit"); }
    Exit& exit() { return *dialog().get<Exit>(); }
    GameObject& window() { return *dialog().findChild("Window"); }
    eng::Button& button(const char* name) { return *window().findChild(name)->get<eng::Button>(); }
    std::string text(GameObject& o) { return o.getInChildren<eng::Label>(true)->text(); }
};

// One step of a script: K a frame with the back key held, U a frame with it up, W a frame in which
// the window was closed, C a tap on the dialog's Close button between frames. '+' or '-' after it:
// whether the dialog is shown after that step.
struct ScriptCase {
    const char* name;
    const char* script;
    bool timeStopped;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name << ": " << c.script; }

const ScriptCase kScripts[] = {
    {"HiddenUntilTheBackKey", "U- U- K+", false},
    {"StaysShownAfterTheKeyIsReleased", "K+ U+ U+", false},
    {"HoldingKeepsItShown", "K+ K+ K+ U+", false},
    {"CloseHidesIt", "K+ U+ C- U- U-", false},
    {"CloseWhileTheKeyIsHeldIsUndoneInTheNextFrame", "K+ K+ C- K+ U+ C- U-", false},
    {"TheBackKeyWhileShownChangesNothing", "K+ U+ K+ U+ U+", false},
    {"ClosingTheWindowAsksTheSameQuestion", "U- W+ U+ C- U-", false},
    {"OpensWhileGameTimeIsStopped", "U- K+ U+ C- U- W+", true},
    // A phone's back gesture and a quick key tap press and release between two frames.
    {"APressAndReleaseWithinOneFrameOpensIt", "U- T+ U+", false},
    {"EveryQuickPressOpensItAgain", "T+ C- T+ C- U- T+", false},
    {"AQuickPressOpensItWhileGameTimeIsStopped", "U- T+ C- U-", true},
};

class QuitDialogScript : public QuitDialog, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(QuitDialogScript, FollowsTheBackKeyAndItsButtons) {
    const ScriptCase& c = GetParam();
    start();
    if (c.timeStopped) app.setTimeScale(0.0f);  // as the offline screen does
    EXPECT_FALSE(exit().shown());
    std::istringstream steps(c.script);
    std::string step;
    int n = 0;
    while (steps >> step) {
        ++n;
        ASSERT_EQ(step.size(), 2u) << step;
        switch (step[0]) {
            case 'K':
                input->keyDown(eng::Key::Escape);
                frame();
                break;
            case 'U':
                input->keyUp(eng::Key::Escape);
                frame();
                break;
            case 'T':
                input->keyDown(eng::Key::Escape);
                input->keyUp(eng::Key::Escape);
                frame();
                break;
            case 'W':
                input->requestClose();
                app.step();
                EXPECT_FALSE(input->closeRequestPending()) << "the dialog took it: the window stays open";
                input->beginFrame();
                break;
            case 'C': button("Cancel").click(); break;
            default: FAIL() << step;
        }
        EXPECT_EQ(exit().shown(), step[1] == '+') << "step " << n << " (" << step << ")";
    }
    EXPECT_FALSE(app.quitRequested());
}
INSTANTIATE_TEST_SUITE_P(Table, QuitDialogScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuitDialog, QuitAsksTheAppToEnd) {
    start();
    input->keyDown(eng::Key::Escape);
    frame();
    button("Quit").click();
    EXPECT_TRUE(app.quitRequested());
}

// The dialog stays an active object with its canvas switched off, so its check keeps running.
TEST_F(QuitDialog, IsHiddenByItsCanvasAndTakesTheTapsBehindIt) {
    start();
    EXPECT_TRUE(dialog().activeInHierarchy());
    EXPECT_FALSE(dialog().get<eng::Canvas>()->enabled());
    const eng::Image* shade = dialog().findChild("Shade")->get<eng::Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(shade->receivesTaps());
}

struct LanguageCase {
    const char* language;
    const char* title;
    const char* question;
    const char* quit;
    const char* cancel;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }
const LanguageCase kLanguages[] = {
    {"en", "Quit game", "Do you want to quit the game?", "Quit", "Cancel"},
    {"ko", "게임 종료", "게임을 종료하시겠습니까?", "종료", "취소"},
};
class QuitDialogLanguage : public QuitDialog, public ::testing::WithParamInterface<LanguageCase> {};
TEST_P(QuitDialogLanguage, SpeaksThePlayersLanguage) {
    const LanguageCase& c = GetParam();
    app.service<eng::Localization>().setLanguage(c.language);
    start();
    EXPECT_EQ(text(*window().findChild("Title")), c.title);
    EXPECT_EQ(window().findChild("Text")->get<eng::Label>()->text(), c.question);
    EXPECT_EQ(text(button("Quit").gameObject()), c.quit);
    EXPECT_EQ(text(button("Cancel").gameObject()), c.cancel);
}
INSTANTIATE_TEST_SUITE_P(Table, QuitDialogLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.language); });

// Drawn above everything, the black of a stage change included.
TEST_F(QuitDialog, ShowsAboveTheFade) {
    ASSERT_TRUE(pictures.install(app));
    start();
    app.scenes().find("UI")->findRoot("Fade")->child(0)->get<eng::Image>()->setColor({0, 0, 0, 1});
    input->keyDown(eng::Key::Escape);
    frame();
    frame();
    ASSERT_TRUE(pictures.shoot("quit_dialog.png"));
    auto png = eng::loadImageFile(std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "quit_dialog.png");
    ASSERT_TRUE(png.has_value());
    auto at = [&](float x, float y) {
        const std::size_t px = std::size_t(x / 720.0f * float(png->width));
        const std::size_t py = std::size_t(y / 1280.0f * float(png->height));
        const std::size_t i = (py * std::size_t(png->width) + px) * 4;
        return std::vector<int>{png->rgba[i], png->rgba[i + 1], png->rgba[i + 2]};
    };
    // The window's slate fill between the question and the buttons, not the fade's black.
    const std::vector<int> fill = at(360, 690);
    EXPECT_NEAR(fill[0], 38, 6);
    EXPECT_NEAR(fill[1], 43, 6);
    EXPECT_NEAR(fill[2], 59, 6);
    // The red quit button and the grey cancel button.
    const std::vector<int> quit = at(150, 740);
    EXPECT_GT(quit[0], quit[2] + 60);
    const std::vector<int> cancel = at(540, 720);
    EXPECT_NEAR(cancel[0], cancel[2], 40);
    EXPECT_GT(cancel[0], 50);
    // Outside the window: the fade's black.
    EXPECT_EQ(at(30, 200), (std::vector<int>{0, 0, 0}));
}

}  // namespace
