#pragma once
#include "engine/core/app.h"
#include "game/data/debug_log.h"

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
        if (!found) DebugLog::Log("Nothing");
        return found;
    }
};
