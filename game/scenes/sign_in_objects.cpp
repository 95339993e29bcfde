#include "game/scenes/sign_in_objects.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_auth_andriod.h"
#include "game/services/firebase_auth_guest.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"

namespace {
// Above the interface and its messages: a sign-in panel waits for the player's answer.
constexpr int kSignInOrder = 90;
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
    if (log) o.gameManager->firebase_Log = log->handleAs<Firebase_Log>();
    return o;
}
