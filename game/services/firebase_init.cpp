/*
 * Asks the online services whether everything they need is present and raises sw_firebaseInit when
 * they are available. A negative answer logs its cause and shows the step's screen instead.
 */
#include "game/services/firebase_init.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "platform/online_services.h"

void Firebase_Init::awake() {
    stepObject = &gameObject();
    // The step's screen says the services are missing: hidden while they are being checked.
    if (auto* canvas = gameObject().get<eng::Canvas>()) canvas->setEnabled(false);
}

void Firebase_Init::start() {
    plat::OnlineServices* s = app().findService<plat::OnlineServices>();
    // No request is made here, so no completion follows and the screen stays hidden; the warning
    // is the only sign.
    if (!s || !s->readiness) {
        eng::log::warn("services", "Firebase_Init: no online services installed; the chain stays at this step");
        return;
    }
    s->readiness->checkDependencies([self = handleAs<Firebase_Init>()](const plat::Answer<plat::Readiness>& r) {
        if (Firebase_Init* me = self.get()) me->OnDependenciesChecked(r);
    });
}

void Firebase_Init::OnDependenciesChecked(const plat::Answer<plat::Readiness>& result) {
    // The check itself can succeed and still report something other than Available, so both are
    // tested.
    if (result.ok() && result.value == plat::Readiness::Available) {
        sw_firebaseInit = true;
        return;
    }
    // The cause is for support; it names a file or a library, never the player.
    eng::log::warn("services", "the online services are not available: {}",
                   result.message.empty() ? "no reason given" : result.message);
    if (stepObject) {
        // The object must be active as well as its canvas enabled: shown() asks for both, and
        // awake() turned off only the canvas.
        stepObject->setActive(true);
        if (auto* canvas = stepObject->get<eng::Canvas>()) canvas->setEnabled(true);
    }
}

bool Firebase_Init::shown() const {
    const auto* canvas = stepObject ? stepObject->get<eng::Canvas>() : nullptr;
    return canvas && canvas->enabled() && stepObject->activeInHierarchy();
}

void Firebase_Init::Quit() { app().requestQuit(); }
