#include "game/scenes/headless_player.h"

#include <string_view>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/scenes/title_scene.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/legal.h"
#include "game/services/system_manager.h"

namespace {

// A button that a tap would click now: on screen, enabled and interactable.
eng::Button* tappable(eng::GameObject* o) {
    eng::Button* b = o ? o->get<eng::Button>() : nullptr;
    return b && o->activeInHierarchy() && b->enabled() && b->interactable() ? b : nullptr;
}

eng::GameObject* findByName(eng::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (eng::GameObject* found = findByName(*root.child(i), name)) return found;
    return nullptr;
}

}  // namespace

void HeadlessPlayer::update() {
    // Outside the title scene there is nothing to tap, and no search of every component is made.
    if (!app().scenes().find(kTitleSceneName)) return;
    if (Legal* legal = app().find<Legal>(); legal && legal->shown()) {
        if (eng::Button* agree = tappable(findByName(legal->gameObject(), "Agree"))) {
            ++agreed;
            agree->click();
        }
    }
    // Without Game Center the iPhone flow offers a guest account: a headless player may take it.
    if (Firebase_Auth_iOS* ios = playAsGuest ? app().find<Firebase_Auth_iOS>() : nullptr; ios && ios->guestPanel) {
        if (eng::Button* guest = tappable(findByName(*ios->guestPanel, "Button"))) {
            ++guests;
            guest->click();
        }
    }
    if (!pressStart) return;
    if (SystemManager* sm = app().find<SystemManager>()) {
        if (eng::Button* start = tappable(sm->startButton)) {
            ++started;
            start->click();
            setEnabled(false);  // the game has started: nothing more to do
        }
    }
}
