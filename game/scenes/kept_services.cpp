/*
 * Spawns the long-lived services into one scene and hands back pointers to them in a KeptServices.
 * The logger is passed into the network and sign-in builders, so it has to exist before either
 * runs. The ban and update screens share one layout helper: it returns the inner window for
 * content, while the check component goes on the window's parent, next to the canvas.
 */
#include "game/scenes/kept_services.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/scenes/network_time.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_log.h"
#include "game/services/firebase_version_check.h"
#include "game/services/time_server.h"
#include "game/ui/ui_builders.h"

namespace {

using uib::colors::kGold;

// A full-screen canvas that swallows every tap, hidden; its window is returned.
eng::GameObject& screen(eng::Scene& scene, const char* name, int order, eng::RectF window) {
    auto& root = scene.spawn(name);
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(order);
    uib::image(uib::fill(root, "Shade"), {0.0f, 0.0f, 0.0f, 0.86f}, true);
    return uib::panel(root, "Window", window);
}

Firebase_BannedCheck& buildBanScreen(eng::Scene& scene) {
    constexpr eng::RectF kWindow{70, 460, 580, 320};
    auto& window = screen(scene, "Firebase_BannedCheck", kBanOrder, kWindow);
    auto& text = uib::labelNode(window, "Text", {30, 30, kWindow.w - 60, kWindow.h - 60}, "", 30);
    // The user id comes from the sign-in service: shown as it is, never read as markup.
    text.setRichText(false);
    // The component sits on the root rather than on the window, so switching its object off takes
    // the shade and the window with it.
    auto& check = window.parent()->add<Firebase_BannedCheck>();
    check.banText = &text;
    return check;
}

Firebase_VersionCheck& buildUpdateScreen(eng::Scene& scene) {
    constexpr eng::RectF kWindow{90, 470, 540, 340};
    auto& window = screen(scene, "Firebase_VersionCheck", kUpdateOrder, kWindow);
    uib::labelNode(window, "Text", {30, 30, kWindow.w - 60, 190}, TranslateTerm("Version/version_Text"), 30, kGold);
    auto& check = window.parent()->add<Firebase_VersionCheck>();
    auto& update = uib::button(window, "Update", {165, 238, 210, 76}, TranslateTerm("Version/version_Update"));
    // The lambda holds a reference to the check, which lives on the same screen as the button.
    update.onClick([&check] { check.UpdateLink(); });
    return check;
}

}  // namespace

KeptServices BuildKeptServices(eng::Scene& keep) {
    KeptServices k;
    // The logger first: its time stamps come from the time server, its user from the identity holder.
    k.log = &keep.spawn("Firebase_Log").add<Firebase_Log>();
    k.networkCheck = &BuildNetworkWatch(keep, k.log);
    // Looked up by root name and used directly, so an object called TimeServer must already be in
    // keep; this line has to stay after BuildNetworkWatch.
    k.timeServer = keep.findRoot("TimeServer")->get<TimeServer>();
    k.signIn = BuildSignIn(keep, k.log);
    BuildSignInPanels(k.signIn);
    k.banCheck = &buildBanScreen(keep);
    k.versionCheck = &buildUpdateScreen(keep);
    return k;
}
