/*
 * Implements the component's side of enabling and routines: the app is reached through the owning
 * object, and routine calls are passed to it with this component as owner. setEnabled updates the
 * app's hook lists before it runs onEnable or onDisable.
 */
#include "engine/core/component.h"

#include <cassert>

#include "engine/core/app.h"
#include "engine/core/game_object.h"

namespace eng {

Component::~Component() = default;

App& Component::app() const { return owner_->app(); }
const Time& Component::time() const { return app().time(); }
Random& Component::random() const { return app().random(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    if (owner_) app().refreshHooks(this);
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    // enableCalled_ flips before the hook runs, so a setEnabled call made inside the hook sees the
    // current state and the two hooks stay paired.
    if (on && !enableCalled_) {
        enableCalled_ = true;
        onEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        app().cancelRoutines(this);
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    assert(owner_ && "startRoutine needs a component that is attached to an object");
    if (!isActiveAndEnabled()) return {};
    return app().startRoutine(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (owner_ && id) app().stopRoutine(this, id);
}

void Component::stopAllRoutines() {
    if (owner_) app().cancelRoutines(this);
}

}  // namespace eng
