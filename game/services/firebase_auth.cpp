/*
 * Starts the sign-in that fits the platform and keeps the resulting player name and uid. Waking
 * collects the platform parts and the canvas from the same object; starting then takes the sign-in
 * service and hands control to one part, or in a debug editor build fills in a fixed player. The
 * panels share that one canvas, which is enabled and disabled along with them.
 */
#include "game/services/firebase_auth.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/services/firebase_auth_android.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/nickname_filter.h"
#include "platform/online_services.h"

void Firebase_Auth::awake() {
    // Either part may be absent and is then null; start() checks the one it needs and warns.
    playGamesPart = gameObject().get<Firebase_Auth_Andriod>();
    gameCenterPart = gameObject().get<Firebase_Auth_iOS>();
    canvas_ = gameObject().get<eng::Canvas>();
    // Hidden until a panel is needed.
    if (canvas_) canvas_->setEnabled(false);
}

plat::OnlineServices* Firebase_Auth::services() {
    plat::OnlineServices* s = app().findService<plat::OnlineServices>();
    if (!s)
        eng::log::warnOnce("sign-in/no-services", "sign-in", "no online services installed: sign-in does not start");
    return s;
}

eng::KeyValueStore* Firebase_Auth::store() {
    eng::KeyValueStore* s = app().findService<eng::KeyValueStore>();
    if (!s)
        eng::log::warnOnce("sign-in/no-store", "sign-in", "no settings store installed: the guest flag is not kept");
    return s;
}

void Firebase_Auth::start() {
    plat::OnlineServices* s = services();
    if (!s) return;
    // Set before the platform is chosen, because GetFirebaseUser reads the user through it outside
    // the editor.
    auth = s->signIn;
    switch (s->platform) {
        case plat::PlatformKind::Android:
            if (playGamesPart) playGamesPart->ActivePlayGame();
            else eng::log::warn("sign-in", "Firebase_Auth: no Firebase_Auth_Andriod on its object");
            break;
        case plat::PlatformKind::IPhone:
            if (!gameCenterPart) {
                eng::log::warn("sign-in", "Firebase_Auth: no Firebase_Auth_iOS on its object");
            } else if (eng::KeyValueStore* kv = store(); kv && kv->getInt("guest", 0) != 0) {
                // A returning guest goes on as the guest this device signed in with; linking to Game
                // Center is the account button's business, never a start-up step that could strand
                // the player.
                gameCenterPart->ContinueGuest();
            } else {
                // Also the way taken when there is no settings store, since the guest flag cannot
                // be read then.
                gameCenterPart->ActiveGameCenter(false);
            }
            break;
        case plat::PlatformKind::Editor:
#ifndef NDEBUG
            sw_firebaseAuth = true;
            GetFirebaseUser();
#endif
            break;
    }
}

void Firebase_Auth::GetFirebaseUser() {
#ifndef NDEBUG
    if (plat::OnlineServices* s = app().findService<plat::OnlineServices>();
        s && s->platform == plat::PlatformKind::Editor) {
        // The editor's fixed identity is set before `auth` is looked at, so it needs no signed-in
        // user.
        playerName = kEditorPlayerName;
        uid = kEditorUid;
        return;
    }
#endif
    if (!auth) return;
    std::optional<plat::User> current = auth->currentUser();
    // With nobody signed in, playerName and uid keep the values they had.
    if (!current) return;
    playerName = PlayerNameOf(current->displayName);
    uid = current->uid;
}

void Firebase_Auth::ShowPanel(eng::GameObject* panel, std::string_view name) {
    if (!panel) {
        // The panel's name is part of the key, so each unwired panel is reported once, not just
        // the first.
        eng::log::warnOnce(std::string("sign-in/panel/") + std::string(name), "sign-in",
                           "Firebase_Auth: the panel {} is not wired; nothing is shown", name);
        return;
    }
    if (canvas_) canvas_->setEnabled(true);
    panel->setActive(true);
}

void Firebase_Auth::HidePanel(eng::GameObject* panel) {
    // Disabling the shared canvas hides whatever else it draws, and happens even when the panel is
    // null.
    if (canvas_) canvas_->setEnabled(false);
    if (panel) panel->setActive(false);
}

// An enabled canvas is not enough: the object and its parents must be active too.
bool Firebase_Auth::panelShown() const { return canvas_ && canvas_->enabled() && gameObject().activeInHierarchy(); }
