#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"

namespace eng {

class App;
class GameObject;
class Collider;
struct Time;
class Random;

namespace detail {
// Every concrete component class gets a small dense number the first time an object of it is added
// (GameObject::add). Lookups by type then compare numbers and read a per-target table instead of
// asking dynamic_cast, whose failed tries compare type names character by character.
int nextComponentTypeIndex();
template <class T>
int componentTypeIndex() {
    static const int index = nextComponentTypeIndex();
    return index;
}

// Per target type T: for each concrete class number, how to get from its Component* to its T*
// (a fixed offset for a fixed class), or that it is no T. Filled from one dynamic_cast per pair.
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;
template <class T>
struct CastTable {
    static inline std::vector<std::ptrdiff_t> offsets;
};
}  // namespace detail

// Base of every behaviour. The engine calls the hooks; game code never calls them itself.
//
// Hook order for one component: awake (once, when its object is first active in the hierarchy:
// at creation, or at the first activation of an object created inactive), onEnable (every
// inactive-to-active transition, synchronously inside the call that activates), start (once, in the
// pending-starts phase of the next frame, before its first update or fixedUpdate), then update and
// fixedUpdate while active and enabled, onDisable (synchronously, also before destruction) and
// onDestroy (at the end of the frame of destroy(), or at once when its scene is unloaded).
// Disabling, deactivating or destroying stops the component's routines.
//
// The frame calls update and fixedUpdate only on classes that override them: the defaults tell it
// the class has none, so an override must never call Component::update() or fixedUpdate().
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { noUpdate_ = true; }
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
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
        return Handle<T>(as<T>(), life_);
    }

    // This component as a T, or null: the same answer as dynamic_cast, found in a table.
    template <class T>
    T* as() {
        return const_cast<T*>(static_cast<const Component*>(this)->as<T>());
    }
    template <class T>
    const T* as() const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return this;
        } else {
            if (typeIndex_ < 0) return dynamic_cast<const T*>(this);
            auto& table = detail::CastTable<std::remove_cv_t<T>>::offsets;
            const auto k = std::size_t(typeIndex_);
            if (k >= table.size()) table.resize(k + 1, detail::kCastUnknown);
            std::ptrdiff_t offset = table[k];
            if (offset == detail::kCastUnknown) {
                const T* t = dynamic_cast<const T*>(this);
                offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(this) : detail::kCastNone;
                table[k] = offset;
            }
            return offset == detail::kCastNone
                       ? nullptr
                       : reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + offset);
        }
    }
    // The number of this component's concrete class (see detail::componentTypeIndex).
    int typeIndex() const { return typeIndex_; }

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
    // Ever started a routine: most components never do, and cancelling theirs need not look.
    bool hadRoutine_ = false;
    int executionOrder_ = 0;
    int typeIndex_ = -1;
    // Frame bookkeeping of App: which hook lists hold this component. The default update and
    // fixedUpdate mark the component as having none, so the frame stops calling it.
    bool joined_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool inStarts_ = false, inUpdates_ = false, inFixed_ = false;
    int joinOrder_ = 0;  // executionOrder when it joined the frame
    unsigned long long sequence_ = 0;
    std::size_t typeSlot_ = 0;     // position in App's list of its class
    std::size_t pendingSlot_ = 0;  // position in App's components waiting to join
};

}  // namespace eng
