/*
 * Keeps the tree of game objects: parents own children and scenes own roots, while activity,
 * teardown and world transforms are worked out by walking that tree. Moves go through
 * detachFromOwner, which hands ownership to the caller, who relinks the object and bumps the app's
 * hierarchy version. Activity changes meet in propagateActive, which updates the app's hook lists
 * and then runs component hooks. Destruction has two steps: destroy queues the object, and
 * tearDown ends its components and children.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent)
    : name_(std::move(name)), scene_(&scene), parent_(parent) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

GameObject::~GameObject() = default;

App& GameObject::app() const { return scene_->app(); }

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject& GameObject::addChild(std::string name) {
    assert(!destroyed_ && "addChild on a destroyed object");
    children_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *scene_, this)));
    GameObject& child = *children_.back();
    touchSubtree();
    if (destroyed_) {
        // Released: born dead, so that nothing added to it joins the frame and outlives the memory.
        child.activeInHierarchy_ = false;
        child.destroyed_ = true;
        child.life_.reset();
    }
    return child;
}

// Takes the owning pointer out of its list but leaves parent_ and scene_ as they were. The caller
// must store the result in a list again, or the object is deleted with the pointer.
std::unique_ptr<GameObject> GameObject::detachFromOwner() {
    if (parent_) parent_->touchSubtree();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // Walking up from the new parent meets this object if the parent lies below it; linking them
    // would form a cycle that the upward walks never leave.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            assert(!"setParent would make an object its own ancestor");
            return;
        }
    auto self = detachFromOwner();
    parent_ = newParent;
    app().touchHierarchy();
    if (newParent) {
        setSceneRecursive(*newParent->scene_);
        newParent->children_.push_back(std::move(self));
        newParent->touchSubtree();
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // Compared after relinking, so a move between two active parents fires no onEnable or
    // onDisable.
    const bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (nowActive != activeInHierarchy_) propagateActive(nowActive);
}

std::size_t GameObject::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto self = detachFromOwner();
    // The clamp uses the size after removal: moving A in [A, B, C] to index 2 leaves [B, C], so A
    // goes to the end, as it would for index 9.
    index = std::min(index, list.size());
    list.insert(list.begin() + long(index), std::move(self));
    app().touchHierarchy();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    assert(!destroyed_ && "adding a component to a destroyed object");
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    touchSubtree();
    if (destroyed_) {
        // Released: it goes with the object's memory at the end of the frame, so it must never be
        // registered with the frame, whose lists would then point at freed memory.
        c->destroyed_ = true;
        c->life_.reset();
        return;
    }
    App& a = app();
    a.registerComponent(c);
    // On an inactive object outside a creation batch the component is only registered;
    // propagateActive wakes it at the first activation.
    if (a.creating()) a.queueAwake(c);
    else if (activeInHierarchy_) a.wake(c);
}

// Bumps this object and its ancestors, so comparing versions at any level reveals a change further
// down.
void GameObject::touchSubtree() {
    for (GameObject* o = this; o; o = o->parent_) ++o->subtreeVersion_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const bool nowActive = active && (!parent_ || parent_->activeInHierarchy_);
    if (nowActive != activeInHierarchy_) propagateActive(nowActive);
}

void GameObject::propagateActive(bool nowActive) {
    activeInHierarchy_ = nowActive;
    App& a = app();
    for (auto& c : components_)
        if (!c->destroyed_) a.refreshHooks(c.get());
    // Indexes, not iterators: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_ && a.creating()) a.queueAwake(c);
            else a.wake(c);
        } else if (c->enableCalled_) {
            c->enableCalled_ = false;
            a.cancelRoutines(c);
            c->onDisable();
        }
        if (activeInHierarchy_ != nowActive) return;  // a hook flipped us back; that call finished the job
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& ch = *children_[i];
        if (ch.activeSelf_ && ch.activeInHierarchy_ != nowActive) ch.propagateActive(nowActive);
        if (activeInHierarchy_ != nowActive) return;
    }
}

void GameObject::tearDown() {
    if (destroyed_) return;
    // Deactivating first lets onDisable run, in children too, before onDestroy. Once destroyed_ is
    // set, setActive and destroy return early.
    if (activeInHierarchy_) propagateActive(false);
    destroyed_ = true;
    App& a = app();
    // Indexes, not iterators: onDestroy may still add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        a.cancelRoutines(c);
        if (c->awoken_) c->onDestroy();
        a.unregisterComponent(c);
        c->life_.reset();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->tearDown();
    life_.reset();
}

// Local x 3 under a parent at x 10 with scale 2 gives 10 + 3 * 2 = 16.
Vec2 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->position() + localPosition_ * parent_->lossyScale();
}

void GameObject::setPosition(Vec2 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Vec2 ps = parent_->lossyScale();
    const Vec2 d = world - parent_->position();
    // Inverse of position(): world x 16 under a parent at 10 with scale 2 gives 6 / 2 = 3. A zero
    // scale cannot be divided out, so that axis gets local 0 and sits at the parent's coordinate.
    localPosition_ = {ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f};
}

Vec2 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void GameObject::destroy() {
    if (destroyPending_ || destroyed_) return;
    destroyPending_ = true;
    app().queueDestroy(this);
}

void GameObject::setKeepAlive() {
    if (parent_) {
        assert(!"keep-alive works on root objects: call it on the root");
        return;
    }
    Scene& keep = app().scenes().keepAlive();
    // Leaving early keeps the object's place among the roots; detaching and appending would move
    // it to the end.
    if (scene_ == &keep) return;
    auto self = detachFromOwner();
    app().touchHierarchy();
    setSceneRecursive(keep);
    keep.roots_.push_back(std::move(self));
}

}  // namespace eng
