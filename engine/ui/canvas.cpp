#include "engine/ui/canvas.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

Canvas::~Canvas() = default;

void Canvas::awake() { app().service<UiSystem>(); }

void Canvas::onEnable() { app().service<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() {
    if (system_) system_->removeCanvas(*this);
}

void Canvas::setSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    reRegister();
}

void Canvas::setOverrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    reRegister();
}

// The render layer's order is fixed when it is added, so a new sort order takes a new layer.
void Canvas::reRegister() {
    if (!system_) return;
    UiSystem* s = system_;
    s->removeCanvas(*this);
    s->addCanvas(*this);
}

bool Canvas::isRoot() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->get<Canvas>()) return false;
    return true;
}

bool hasOwnCanvas(const GameObject& object) { return object.get<Canvas>() != nullptr; }

}  // namespace eng
