/*
 * Builds the sign-in objects in two steps. `BuildSignIn` spawns one object that carries both the
 * canvas and the sign-in components, then the identity holder, and returns pointers to them.
 * `BuildSignInPanels` takes those pointers, hangs hidden panels under that same canvas and stores
 * each in the field of the component that uses it. Control comes back through the buttons, whose
 * callbacks call the component's methods. The second step therefore needs the first one's result
 * with its component pointers filled in.
 */
#include "game/scenes/sign_in_objects.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_auth_android.h"
#include "game/services/firebase_auth_guest.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"
#include "game/ui/ui_builders.h"

namespace {

// Above the interface and its messages: a sign-in panel waits for the player's answer.
constexpr int kSignInOrder = 90;
// Centred on a 720 by 1280 layout: 90 is left free on both sides, and 470 + 340 / 2 = 640 is half
// the height.
constexpr eng::RectF kWindow{90, 470, 540, 340};
using uib::colors::kGrey;
using uib::colors::kQuitRed;

// `press` takes no arguments, so whatever the action needs has to be captured in it.
struct PanelButton {
    std::string caption;
    eng::Color colour;
    std::function<void()> press;
};

// A shaded window with `text` and one or two buttons side by side at its foot.
eng::GameObject* panel(eng::GameObject& canvas, const char* name, const std::string& text,
                       std::initializer_list<PanelButton> buttons) {
    // The full-screen node `p` is the panel's root. It carries the shade and is what the function
    // returns, so switching it on or off takes shade, window and buttons together.
    auto& p = uib::fill(canvas, name);
    uib::image(p, uib::colors::kShade, true);
    auto& window = uib::panel(p, "Window", kWindow);
    uib::labelNode(window, "Text", {30, 30, kWindow.w - 60, 190}, text, 30);
    const float w = 210, gap = 40;
    // Centres the whole row of buttons. One button gives (540 - 210) / 2 = 165; two give (540 -
    // 460) / 2 = 40, so they start at 40 and 290 and the last ends at 500. A third would not fit,
    // since 3 * 210 + 2 * 40 = 710 is wider than the window.
    float x = (kWindow.w - (float(buttons.size()) * w + float(buttons.size() - 1) * gap)) / 2;
    for (const PanelButton& b : buttons) {
        auto& button = uib::button(window, "Button", {x, 238, w, 76}, b.caption, b.colour);
        button.onClick(b.press);
        x += w + gap;
    }
    p.setActive(false);
    return &p;
}

}  // namespace

SignInObjects BuildSignIn(eng::Scene& scene, Firebase_Log* log) {
    SignInObjects o;
    auto& object = scene.spawn("Firebase_Auth");
    object.add<eng::RectTransform>().stretch();
    object.add<eng::Canvas>().setSortOrder(kSignInOrder);
    // The parts before the sign-in component, so that they exist when it looks for them.
    o.playGames = &object.add<Firebase_Auth_Andriod>();
    o.guest = &object.add<Firebase_Auth_Guest>();
    o.gameCenter = &object.add<Firebase_Auth_iOS>();
    o.auth = &object.add<Firebase_Auth>();

    o.gameManager = &scene.spawn("GameManager").add<GameManager>();
    o.gameManager->firebase_Auth = o.auth->handleAs<Firebase_Auth>();
    // `log` may be null; the manager's `firebase_Log` then keeps its default.
    if (log) o.gameManager->firebase_Log = log->handleAs<Firebase_Log>();
    return o;
}

// The callbacks capture copies of the component pointers, not `o`, so the struct may go away after
// the call while the components must live as long as the buttons. The last callback reads
// `connectCompletePanel` from `gameCenter` when pressed, because the panel does not exist yet when
// the lambda is made.
void BuildSignInPanels(const SignInObjects& o) {
    eng::GameObject& canvas = o.auth->gameObject();
    Firebase_Auth* auth = o.auth;
    Firebase_Auth_Andriod* playGames = o.playGames;
    Firebase_Auth_Guest* guest = o.guest;
    Firebase_Auth_iOS* gameCenter = o.gameCenter;
    const std::string retry = TranslateTerm("SignIn/signIn_Retry");
    const std::string quit = TranslateTerm("Exit/exit_Quit");
    const std::string ok = TranslateTerm("Menu/menu_Ok");

    playGames->playGamePanel = panel(canvas, "playGamePanel", TranslateTerm("SignIn/signIn_PlayGames"),
                                     {{quit, kQuitRed, [playGames] { playGames->Quit(); }}});
    playGames->reGPGSPanel = panel(canvas, "reGPGSPanel", TranslateTerm("SignIn/signIn_Failed"),
                                   {{retry, uib::colors::kButton, [playGames] { playGames->ReAuthPlayGame(); }}});
    guest->reGuestPanel = panel(canvas, "reGuestPanel", TranslateTerm("SignIn/signIn_Failed"),
                                {{retry, uib::colors::kButton, [guest] { guest->ReAuthGuest(); }}});
    gameCenter->guestPanel = panel(canvas, "guestPanel", TranslateTerm("SignIn/signIn_Guest"),
                                   {{TranslateTerm("SignIn/signIn_GuestButton"), uib::colors::kButton,
                                     [gameCenter] { gameCenter->GuestLoginButton(); }}});
    gameCenter->reGameCenterPanel =
        panel(canvas, "reGameCenterPanel", TranslateTerm("SignIn/signIn_Failed"),
              {{retry, uib::colors::kButton, [gameCenter] { gameCenter->ReAuthGameCenter(); }}});
    gameCenter->alreadyGameCenterPanel =
        panel(canvas, "alreadyGameCenterPanel", TranslateTerm("SignIn/signIn_Already"),
              {{TranslateTerm("Menu/menu_Close"), kGrey, [gameCenter] { gameCenter->AlreadyGameCenterPanel(); }}});
    // Closing the link's good news is a plain acknowledgement: canvas and panel go away.
    gameCenter->connectCompletePanel =
        panel(canvas, "connectCompletePanel", TranslateTerm("SignIn/signIn_Connected"),
              {{ok, uib::colors::kButton, [auth, gameCenter] { auth->HidePanel(gameCenter->connectCompletePanel); }}});
}
