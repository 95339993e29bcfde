#include "engine/render/world_drawable.h"

#include <algorithm>

#include "engine/core/app.h"

namespace eng {

namespace {

// Depth-first like GameObject::getAllInChildren, but an object none of whose classes draws is passed
// by one test of its class bits instead of a cast of each of its components.
void collectIn(const GameObject& o, std::uint64_t drawingClasses, std::vector<WorldDrawable*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.mayHold(drawingClasses))
        for (const auto& c : o.components())
            if (!c->destroyed())
                if (WorldDrawable* d = c->as<WorldDrawable>()) out.push_back(d);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectIn(*o.child(i), drawingClasses, out);
}

}  // namespace

void collectWorldDrawables(App& app, std::vector<WorldDrawable*>& out) {
    out.clear();
    // Only scenes that hold a drawable that can show are walked: the interface scene, by far the
    // largest tree, holds none.
    const std::vector<Scene*> scenes = app.scenes().loaded();
    std::vector<char> walk(scenes.size(), 0);
    std::uint64_t drawingClasses = 0;  // of every live drawable, so of every one the walk can meet
    app.forEachComponent<WorldDrawable>([&](WorldDrawable* d) {
        drawingClasses |= GameObject::classBit(d->typeIndex());
        if (!d->enabled() || !d->gameObject().activeInHierarchy()) return;
        const Scene* s = &d->gameObject().scene();
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == s) walk[i] = 1;
    });
    for (std::size_t k = 0; k < scenes.size(); ++k)
        if (walk[k])
            for (std::size_t i = 0; i < scenes[k]->rootCount(); ++i) collectIn(scenes[k]->root(i), drawingClasses, out);
    std::erase_if(out, [](WorldDrawable* d) { return !d->enabled() || d->gameObject().destroyPending(); });
    std::stable_sort(out.begin(), out.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
}

}  // namespace eng
