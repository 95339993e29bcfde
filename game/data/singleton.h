#pragma once
#include <string_view>

#include <type_traits>
#include <utility>

#include "engine/core/app.h"
#include "game/data/debug_log.h"

// The name of T as the compiler spells it ("SM", "Database"), for log lines.
template <class T>
constexpr std::string_view TypeNameOf() {
    const std::string_view f = __PRETTY_FUNCTION__;  // "... TypeNameOf() [with T = SM; ...]" or "[T = SM]"
    const auto start = f.find("T = ") + 4;
    return f.substr(start, f.find_first_of(";]", start) - start);
}

// A handle to `found`, empty for null. For a component that uses a manager of its own scene, or of the
// interface scene, which outlives every stage scene: it finds the manager once, when it wakes (a scene
// is built whole before anything in it wakes), and the handle goes empty should the manager be
// destroyed first. A manager that may be rebuilt under the component is held by FoundAgain (below).
// An interface that a component implements (AnalyticsReports) gets a handle to that component.
template <class T>
eng::Handle<T> HandleOf(T* found) {
    if constexpr (std::is_base_of_v<eng::Component, T>) {
        return found ? found->template handleAs<T>() : eng::Handle<T>();
    } else {
        eng::Component* component = dynamic_cast<eng::Component*>(found);
        return component ? component->template handleAs<T>() : eng::Handle<T>();
    }
}

// Lookup of the one instance of a manager component. Managers derive from Singleton<Self> beside
// eng::Component to get the short `Database::Instance()`; any component type can be looked up. Only
// awake() and the scene builders call it (tools/check_lookups.py): everything else uses the handles
// they keep.
//
// The engine caches the answer and counts a destroyed component as absent, so a manager of the stage
// scene is found afresh after every reload, while those of the interface scene stay cached.
// A null answer means the manager is not loaded: callers must not use it (the next call searches again).
template <class T>
struct Singleton {
    static T* Instance() {
        eng::App* app = eng::App::current();
        T* found = app ? app->template find<T>() : nullptr;
        if (!found) DebugLog::LogFormat("Nothing: no {} is loaded", TypeNameOf<T>());
        return found;
    }
};

// A handle to a manager that a component keeps, for the cases a plain handle taken at wake cannot
// serve: a manager of the other scene (the stage scene "Map" is rebuilt at every stage change, so the
// one taken may be gone), one that a kept object uses before the scene holding it is loaded, and one
// that a window uses in calls that can come before its object was ever active (awake runs at the
// first activation). The component fills it in awake() where the manager is there; get() answers the
// manager it holds while that one lives and looks the current one up once it is gone or was never
// taken, so a caller never holds a destroyed manager. A null answer means none is loaded now.
template <class T>
class FoundAgain {
public:
    FoundAgain& operator=(T* found) {
        handle_ = HandleOf(found);
        return *this;
    }
    FoundAgain& operator=(eng::Handle<T> held) {
        handle_ = std::move(held);
        return *this;
    }
    T* get() const {
        if (T* held = handle_.get()) return held;
        handle_ = HandleOf(Singleton<T>::Instance());
        return handle_.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    mutable eng::Handle<T> handle_;
};
