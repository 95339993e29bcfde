#include "engine/render/world_drawable.h"

#include <algorithm>

#include "engine/core/app.h"

namespace eng {

void collectWorldDrawables(App& app, std::vector<WorldDrawable*>& out) {
    out.clear();
    for (Scene* scene : app.scenes().loaded())
        for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->root(i).getAllInChildren<WorldDrawable>(out);
    std::erase_if(out, [](WorldDrawable* d) { return !d->enabled() || d->gameObject().destroyPending(); });
    std::stable_sort(out.begin(), out.end(),
                     [](const WorldDrawable* a, const WorldDrawable* b) { return a->sortingOrder() < b->sortingOrder(); });
}

}  // namespace eng
