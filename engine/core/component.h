#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"

namespace eng {

class App;
class GameObject;
class Collider;
struct Time;
class Random;

// Base of every behaviour. The engine calls the hooks; game code never calls them itself.
//
// Hook order for one component: awake (once, when its object is first active in the hierarchy:
// at creation, or at the first activation of an object created inactive), onEnable (every
// inactive-to-active transition, synchronously inside the call that activates), start (once, in the
// pending-starts phase of the next frame, before its first update or fixedUpdate), then update and
// fixedUpdate while active and enabled, onDisable (synchronously, also before destruction) and
// onDestroy (at the end of the frame of destroy(), or at once when its scene is unloaded).
// Disabling, deactivating or destroying stops the component's routines.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // A contact began between `self` (a collider on this object) and `other`. Delivered after the
    // physics step, only while both objects are active and both colliders enabled.
    virtual void onContactBegin(Collider& self, Collider& other) {
        (void)self;
        (void)other;
    }

    GameObject& gameObject() const { return *owner_; }
    App& app() const;
    const Time& time() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Lower runs earlier within each phase; equal orders run in creation order. Set it in the
    // constructor: it is read when the component joins the frame.
    int executionOrder() const { return executionOrder_; }

    // Starts a routine owned by this component. It runs at once up to its first wait.
    // Returns an empty id when the component is not active and enabled (the routine never runs).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    template <class T>
    Handle<T> handleAs() {
        return Handle<T>(dynamic_cast<T*>(this), life_);
    }

protected:
    void setExecutionOrder(int order) { executionOrder_ = order; }

private:
    friend class GameObject;
    friend class App;

    GameObject* owner_ = nullptr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not run since
    bool started_ = false;
    bool destroyed_ = false;
    int executionOrder_ = 0;
    unsigned long long sequence_ = 0;
    long registrySlot_ = -1;
};

}  // namespace eng
