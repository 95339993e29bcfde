#include "engine/ui/canvas.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Made before it is added to its object: the chains that looked up past that object without finding
// it must look again.
Canvas::Canvas() {
    if (App* a = App::current()) a->touchHierarchy();
}

Canvas::~Canvas() = default;

void Canvas::awake() {
    app().touchHierarchy();
    app().service<UiSystem>();
}

void Canvas::onDestroy() { app().touchHierarchy(); }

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

bool CanvasChain::shown(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    // The one app of the process: cheaper to reach than through the object's scene.
    const App* app = App::current();
    const unsigned long long version = app ? app->hierarchyVersion() : 0;
    if (&object != object_ || version != version_ || version == 0) {
        count_ = 0;
        for (const GameObject* o = &object; o && count_ <= kKept; o = o->parent())
            if (const Canvas* c = o->get<Canvas>()) {
                if (count_ < kKept) canvases_[count_] = c;
                ++count_;
            }
        object_ = &object;
        version_ = version;
    }
    if (count_ > kKept) {
        for (const GameObject* o = &object; o; o = o->parent())
            if (const Canvas* c = o->get<Canvas>(); c && !c->enabled()) return false;
        return true;
    }
    for (int i = 0; i < count_; ++i)
        if (!canvases_[i]->enabled()) return false;
    return true;
}

bool hasOwnCanvas(const GameObject& object) { return object.get<Canvas>() != nullptr; }

}  // namespace eng
