#pragma once
#include <string_view>

#include "engine/core/app.h"
#include "game/data/debug_log.h"

// The name of T as the compiler spells it ("SM", "Database"), for log lines.
template <class T>
constexpr std::string_view TypeNameOf() {
    const std::string_view f = __PRETTY_FUNCTION__;  // "... TypeNameOf() [with T = SM; ...]" or "[T = SM]"
    const auto start = f.find("T = ") + 4;
    return f.substr(start, f.find_first_of(";]", start) - start);
}

// A handle to `found`, empty for null. For a component that uses a manager of its own scene: it finds
// the manager once, when it wakes (a scene is built whole before anything in it wakes), and the handle
// goes empty should the manager be destroyed first. A manager of the other scene is looked up each
// time it is used instead, because the stage scene is rebuilt at every stage change.
template <class T>
eng::Handle<T> HandleOf(T* found) {
    return found ? found->template handleAs<T>() : eng::Handle<T>();
}

// Lookup of the one instance of a manager component. Managers derive from Singleton<Self> beside
// eng::Component to get the short `Database::Instance()`; any component type can be looked up.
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
