#include "engine/render/world_drawable.h"

#include <algorithm>
#include <atomic>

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

// Up to this many drawables are put in their places one by one; more (a scene load) sort the list.
constexpr std::size_t kPlacedOneByOne = 16;

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

std::atomic<unsigned long long> drawableChanges{1};
// Sorting orders changed on drawables a list holds (a new drawable's first order is no news: the list
// reads it when it takes the drawable in).
std::atomic<unsigned long long> orderChanges{1};

void noteDrawableChange() { drawableChanges.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

WorldDrawable::WorldDrawable() { noteDrawableChange(); }

WorldDrawable::~WorldDrawable() { noteDrawableChange(); }

void WorldDrawable::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    noteDrawableChange();
    if (listedBy_ != 0) orderChanges.fetch_add(1, std::memory_order_relaxed);
}

unsigned long long WorldDrawable::changes() { return drawableChanges.load(std::memory_order_relaxed); }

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

WorldDrawList::WorldDrawList() {
    // A drawable remembers the list that holds it by this number: a second list (a replaced render
    // service) must not take another list's slots for its own.
    static std::atomic<unsigned> lists{0};
    id_ = ++lists;
}

std::size_t WorldDrawList::sceneRank(const Scene& s) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == &s) return i;
    return scenes_.size();
}

// Depth-first order of two different objects: an object before its descendants, siblings in their order.
bool WorldDrawList::treeBefore(const GameObject& a, const GameObject& b) const {
    if (&a.scene() != &b.scene()) return sceneRank(a.scene()) < sceneRank(b.scene());
    int da = depthOf(a), db = depthOf(b);
    const GameObject* x = &a;
    const GameObject* y = &b;
    for (; da > db; --da) x = x->parent();
    for (; db > da; --db) y = y->parent();
    if (x == y) return x == &a;  // one holds the other: the holder comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    const GameObject* parent = x->parent();
    const Scene& scene = a.scene();
    const std::size_t n = parent ? parent->childCount() : scene.rootCount();
    for (std::size_t i = 0; i < n; ++i) {
        const GameObject* c = parent ? parent->child(i) : &scene.root(i);
        if (c == x) return true;
        if (c == y) return false;
    }
    return false;
}

bool WorldDrawList::before(const Entry& a, const Entry& b) const {
    if (a.order != b.order) return a.order < b.order;
    const GameObject& oa = a.d->gameObject();
    const GameObject& ob = b.d->gameObject();
    if (&oa != &ob) return treeBefore(oa, ob);
    // Two drawables on one object draw in the order of its components.
    for (const auto& c : oa.components()) {
        if (c.get() == a.d) return true;
        if (c.get() == b.d) return false;
    }
    return false;
}

void WorldDrawList::collect(App& app, std::vector<WorldDrawable*>& out) {
    out.clear();
    if (WorldDrawable::changes() != changes_ || app.hierarchyVersion() != hierarchyVersion_) check(app);
    // A drawable torn down but not yet freed (its scene unloaded this frame) is still in the list.
    for (const Entry& e : entries_) {
        WorldDrawable* d = e.d;
        const GameObject& o = d->gameObject();
        if (d->enabled() && !d->destroyed() && o.activeInHierarchy() && !o.destroyPending()) out.push_back(d);
    }
}

void WorldDrawList::check(App& app) {
    changes_ = WorldDrawable::changes();
    const unsigned long long orders = orderChanges.load(std::memory_order_relaxed);
    const bool reordered = orders != orderChanges_;
    orderChanges_ = orders;
    ++stamp_;
    added_.clear();
    // Which of the app's drawables the list holds: a drawable listed here finds its entry by its slot.
    std::size_t found = 0;
    app.forEachComponent<WorldDrawable>([&](WorldDrawable* d) {
        if (d->listedBy_ == id_ && d->listSlot_ < entries_.size() && entries_[d->listSlot_].d == d) {
            entries_[d->listSlot_].seen = stamp_;
            ++found;
        } else {
            added_.push_back(d);
        }
    });
    const bool moved = app.hierarchyVersion() != hierarchyVersion_;
    bool changed = moved || !added_.empty() || found != entries_.size();
    // An entry not seen belongs to a drawable that is gone, perhaps freed: it is dropped unread. A
    // drawable whose sorting order changed leaves its place to be put in its new one.
    std::size_t w = 0;
    std::size_t firstMoved = entries_.size();  // entries before it keep their slots
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.seen != stamp_) continue;
        if (reordered && e.d->sortingOrder() != e.order) {
            added_.push_back(e.d);
            changed = true;
            continue;
        }
        if (w != i) {
            firstMoved = std::min(firstMoved, w);
            entries_[w] = e;
        }
        ++w;
    }
    entries_.resize(w);
    if (changed) {
        scenes_ = app.scenes().loaded();
        if (moved || added_.size() > kPlacedOneByOne) {
            for (WorldDrawable* d : added_) entries_.push_back({d, d->sortingOrder(), stamp_});
            std::sort(entries_.begin(), entries_.end(),
                      [this](const Entry& a, const Entry& b) { return before(a, b); });
            ++fullSorts_;
            firstMoved = 0;
        } else {
            for (WorldDrawable* d : added_) {
                const Entry e{d, d->sortingOrder(), stamp_};
                auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                                           [this](const Entry& x, const Entry& y) { return before(x, y); });
                firstMoved = std::min(firstMoved, std::size_t(at - entries_.begin()));
                entries_.insert(at, e);
            }
        }
        scenes_.clear();
        for (std::size_t i = firstMoved; i < entries_.size(); ++i) {
            entries_[i].d->listedBy_ = id_;
            entries_[i].d->listSlot_ = i;
        }
        hierarchyVersion_ = app.hierarchyVersion();
    }
}

}  // namespace eng
