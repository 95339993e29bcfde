/*
 * Assembles the title scene and connects it to services that outlive it. `BuildTitleScene` first
 * builds the kept services, then the title screen, the consent, service-failure and loading
 * screens and the quit dialog. The screen builders return pointers to the parts that need wiring
 * later. Those parts and the kept components are then handed to one `SystemManager`, and the two
 * title buttons get their actions last, when their targets exist. Each screen has its own root
 * canvas, whose sort order decides what covers what.
 */
#include "game/scenes/title_scene.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/data/localized_terms.h"
#include "game/scenes/exit_window.h"
#include "game/scenes/kept_services.h"
#include "game/scenes/ui_scene.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_init.h"
#include "game/services/firebase_version_check.h"
#include "game/services/legal.h"
#include "game/services/loading.h"
#include "game/services/system_manager.h"
#include "game/services/title.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;

// Bottom to top. The steps' own screens lie over the title screen; the sign-in panels (90) and the
// kept screens over them (kept_services.h), the quit dialog over everything.
constexpr int kTitleOrder = 0;
// Steps of ten leave room for another screen in between. All three stay below 90, so a sign-in
// panel can appear over any of them.
constexpr int kLegalOrder = 50;
constexpr int kServicesOrder = 60;
constexpr int kLoadingOrder = 70;

using uib::colors::kGold;
constexpr eng::Color kNight{0.10f, 0.12f, 0.22f, 1};
constexpr eng::Color kSkyTop{120.0f / 255, 200.0f / 255, 240.0f / 255, 1};  // the top row of Map/Sky_0
constexpr eng::Color kEarth{0.16f, 0.12f, 0.10f, 1};
constexpr eng::Color kLink{0.26f, 0.40f, 0.62f, 1};
using uib::colors::kQuitRed;

// Each screen gets its own root, so it can be switched on or off without touching the others.
GameObject& rootCanvas(eng::Scene& scene, const char* name, int order) {
    auto& o = scene.spawn(name);
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// A stage of the game behind the title: the first stage's sky, hills and ground. Above the sky
// picture its top colour goes on, so the sky has no edge.
void background(GameObject& root) {
    // Laid from back to front. The sky spans y 380 to 785, the hills 560 to 848, the earth 848 to
    // 1280. The tile strip comes last and covers 776 to 848, hiding the lower edge of the sky and
    // meeting the earth exactly. Moving one piece means moving its neighbours too.
    uib::image(uib::fill(root, "Back"), kSkyTop, true);
    uib::image(uib::node(root, "Sky", {0, 380, 720, 405}), eng::Color::white()).setSpritePath("Map/Sky_0");
    uib::image(uib::node(root, "Hills", {0, 560, 720, 288}), eng::Color::white()).setSpritePath("Map/Background_0");
    uib::image(uib::node(root, "Ground", {0, 848, 720, 432}), kEarth);
    uib::image(uib::node(root, "Tile", {0, 776, 720, 72}), eng::Color::white()).setSpritePath("Map/Tile_0");
}

// Borrowed pointers into the title scene's objects, valid only while that scene lives.
struct TitleScreen {
    eng::Label* processText = nullptr;
    eng::Label* retryText = nullptr;
    eng::Label* version = nullptr;
    GameObject* startButton = nullptr;
    GameObject* accountButton = nullptr;
};

TitleScreen titleScreen(eng::Scene& scene) {
    TitleScreen t;
    auto& root = rootCanvas(scene, "TitleScreen", kTitleOrder);
    background(root);

    // The whole screen is the start button ("Tap to start"); the account button lies above it.
    auto& start = uib::fill(root, "StartButton");
    // Fully transparent, so the background drawn before it stays visible through the button.
    uib::image(start, {0, 0, 0, 0}, true);
    // Gets no action yet: `SystemManager` does not exist at this point, so `BuildTitleScene`
    // connects the press at the end.
    start.add<eng::Button>();
    t.startButton = &start;

    auto& logo = uib::node(root, "Logo", {60, 150, 600, 250});
    uib::image(uib::node(logo, "Emblem", {220, 0, 160, 128}), eng::Color::white()).setSpritePath("UI/Logo");
    uib::labelNode(logo, "Name", {0, 140, 600, 110}, "Vellumcairn", 92, kGold).setOutline({0.12f, 0.08f, 0.02f, 1}, 5);
    logo.add<Title>();

    auto& band = uib::node(root, "ProcessBand", {0, 1000, 720, 150});
    uib::image(band, {0, 0, 0, 0.45f});
    t.processText = &uib::labelNode(band, "ProcessText", {20, 10, 680, 60}, "", 34, uib::colors::kText);
    t.processText->setOutline({0, 0, 0, 0.9f}, 2);
    // One line shared by the ban check and the version check, so a notice from one replaces the
    // other's. It starts switched off, apart from the progress text above it.
    t.retryText = &uib::labelNode(band, "RetryText", {20, 72, 680, 70}, "", 24, {1.0f, 0.72f, 0.50f, 1});
    t.retryText->gameObject().setActive(false);

    t.version =
        &uib::labelNode(root, "Version", {420, 1230, 284, 40}, "", 24, uib::colors::kTextDim, eng::HAlign::Right);

    // Added after the full-screen start button so that it lies on top; in the reverse order the
    // start button would cover it.
    auto& account =
        uib::button(root, "AccountButton", {440, 24, 256, 72}, TranslateTerm("Title/title_Account"), kLink, 26);
    t.accountButton = &account.gameObject();
    return t;
}

// The buttons only forward to the `Legal` component on the root. Nothing here hides the screen,
// unlike the loading screen below.
Legal& consentScreen(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Legal", kLegalOrder);
    auto& legal = root.add<Legal>();
    uib::image(uib::fill(root, "Shade"), uib::colors::kShade, true);
    constexpr eng::RectF kWindow{60, 340, 600, 600};
    auto& window = uib::panel(root, "Window", kWindow);
    auto& title = uib::titleStrip(window, kWindow.w, 76);
    uib::labelNode(title, "Text", {0, 0, kWindow.w - 6, 76}, TranslateTerm("Legal/legal_Title"), 36, kGold);
    uib::labelNode(window, "Text", {30, 96, kWindow.w - 60, 176}, TranslateTerm("Legal/legal_Text"), 27);
    auto& terms = uib::button(window, "Terms", {60, 290, 480, 76}, TranslateTerm("Legal/legal_Terms"), kLink);
    terms.onClick([&legal] { legal.Terms(); });
    auto& privacy = uib::button(window, "Privacy", {60, 384, 480, 76}, TranslateTerm("Legal/legal_Privacy"), kLink);
    privacy.onClick([&legal] { legal.Privacy(); });
    auto& agree =
        uib::button(window, "Agree", {160, 494, 280, 84}, TranslateTerm("Legal/legal_Agree"), uib::colors::kButton, 32);
    agree.onClick([&legal] { legal.Agree(); });
    return legal;
}

// Offers quitting as its only choice. The component sits on the root canvas and the button calls
// back into it.
Firebase_Init& servicesScreen(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Firebase_Init", kServicesOrder);
    auto& init = root.add<Firebase_Init>();
    uib::image(uib::fill(root, "Shade"), uib::colors::kShade, true);
    constexpr eng::RectF kWindow{90, 500, 540, 300};
    auto& window = uib::panel(root, "Window", kWindow);
    uib::labelNode(window, "Text", {30, 30, kWindow.w - 60, 150}, TranslateTerm("Services/services_Unavailable"), 30);
    auto& quit = uib::button(window, "Quit", {165, 200, 210, 76}, TranslateTerm("Exit/exit_Quit"), kQuitRed);
    quit.onClick([&init] { init.Quit(); });
    return init;
}

// Built as a screen of its own, hidden: nothing in the chain starts it.
void loadingScreen(eng::Scene& scene) {
    auto& root = rootCanvas(scene, "Loading", kLoadingOrder);
    uib::image(uib::fill(root, "Back"), kNight, true);
    auto& slider = uib::slider(root, "Slider", {110, 1100, 500, 24});
    // The bar runs from 0 to 1, so progress is given as a fraction. It takes no input and only
    // displays.
    slider.setRange(0.0f, 1.0f);
    slider.setInteractable(false);
    root.add<Loading>().slider = &slider;
    root.setActive(false);
}

}  // namespace

void BuildTitleScene(eng::Scene& scene) {
    eng::App& app = scene.app();
    UseGameSprites(app);

    // Built under the app's keep-alive scene and not under `scene`, so these components remain
    // when the title goes. The wiring below relies on them and uses their pointers without checks.
    const KeptServices kept = BuildKeptServices(app.scenes().keepAlive());
    const TitleScreen screen = titleScreen(scene);
    Legal& legal = consentScreen(scene);
    Firebase_Init& init = servicesScreen(scene);
    loadingScreen(scene);
    BuildExitWindow(scene);

    // The checks' notices of a failed read stand under the progress text while the title lives.
    kept.banCheck->retryText = screen.retryText->handleAs<eng::Label>();
    // The checks outlive the title's label, so they get a handle to it and not a bare pointer.
    kept.versionCheck->retryText = screen.retryText->handleAs<eng::Label>();

    // Spawned after everything it refers to, so that each field can be filled at once. It receives
    // both title objects and kept services.
    auto& sm = scene.spawn("SystemManager").add<SystemManager>();
    sm.version = screen.version;
    sm.processText = screen.processText;
    sm.accountConnectButton = screen.accountButton;
    sm.startButton = screen.startButton;
    sm.networkCheck = kept.networkCheck;
    sm.legal = &legal;
    sm.firebase_Init = &init;
    sm.firebase_Auth = kept.signIn.auth;
    sm.firebase_BannedCheck = kept.banCheck;
    sm.firebase_VersionCheck = kept.versionCheck;

    screen.startButton->get<eng::Button>()->onClick([&sm] { sm.StartButton(); });
    // The account button goes straight to this component, not through `SystemManager`. The pointer
    // is copied out because `kept` is a local that ends with the function, while the component it
    // names lives on.
    Firebase_Auth_iOS* gameCenter = kept.signIn.gameCenter;
    screen.accountButton->get<eng::Button>()->onClick([gameCenter] { gameCenter->AccountConnect(); });
}
