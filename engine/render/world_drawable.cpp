#include "engine/render/world_drawable.h"

#include <algorithm>

#include "engine/core/app.h"

namespace eng {

void collectWorldDrawables(App& app, std::vector<WorldDrawable*>& out) {
    out.clear();
    // Only scenes that hold a drawable that can show are walked: the interface scene, by far the
    // largest tree, holds none.
    const std::vector<Scene*> scenes = app.scenes().loaded();
    std::vector<char> walk(scenes.size(), 0);
    app.forEachComponent<WorldDrawable>([&](WorldDrawable* d) {
        if (!d->enabled() || !d->gameObject().activeInHierarchy()) return;
        const Scene* s = &d->gameObject().scene();
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == s) walk[i] = 1;
    });
    for (std::size_t k = 0; k < scenes.size(); ++k)
        if (walk[k])
            for (std::size_t i = 0; i < scenes[k]->rootCount(); ++i)
                scenes[k]->root(i).getAllInChildren<WorldDrawable>(out);
    std::erase_if(out, [](WorldDrawable* d) { return !d->enabled() || d->gameObject().destroyPending(); });
    std::stable_sort(out.begin(), out.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
}

}  // namespace eng
