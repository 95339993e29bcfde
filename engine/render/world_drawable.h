#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class App;
class Camera;
class GameObject;
class Renderer;
class Scene;

// Base of everything drawn in world space (sprites, world text). Every rendered frame the render
// service collects the drawables of all loaded scenes whose component is enabled and whose object is
// active in the hierarchy, sorts them by `sortingOrder` (lower first, so higher draws on top; equal
// orders keep scene-tree order: scenes in load order, then depth-first), and calls draw() as layer 0,
// below every interface canvas.
//
// draw() runs in the Render phase, after every hook of the frame: it must only draw, never change
// objects. Position and scale come from the object (GameObject::position, lossyScale).
class WorldDrawable : public Component {
public:
    WorldDrawable();
    ~WorldDrawable() override;

    virtual void draw(Renderer& renderer, const Camera& camera) = 0;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Changes whenever a drawable is made or freed or its sorting order changes, in any app: while it
    // stays the same, a draw list knows that every drawable it holds is still there, in its place.
    static unsigned long long changes();

private:
    friend class WorldDrawList;
    int sortingOrder_ = 0;
    // Where the draw list that last took this drawable in keeps it (see WorldDrawList).
    unsigned listedBy_ = 0;
    std::size_t listSlot_ = 0;
};

// The drawables of this frame in draw order (see WorldDrawable), found by walking every scene tree.
void collectWorldDrawables(App& app, std::vector<WorldDrawable*>& out);

// The same answer as collectWorldDrawables, from a list kept in draw order between frames. Walking
// the trees and sorting every frame was most of the world layer's cost, while what changes from one
// frame to the next is mostly which drawables show (pool objects switched on and off), now and then
// one drawable more or less (a popup), and seldom the tree itself.
//
// The list holds every live drawable of the app, shown or not, in draw order. When a drawable was made
// or freed or changed its sorting order (WorldDrawable::changes), the list is checked against the app's
// drawables: the new ones are put in their place, the ones gone are dropped, one whose sorting order
// changed is placed again. An object that moved in the tree (App::hierarchyVersion) sorts the whole
// list again. Nothing is read through a pointer of the list before the check has found its drawable
// alive. Then each frame takes the entries that show, by their flags.
class WorldDrawList {
public:
    WorldDrawList();
    WorldDrawList(const WorldDrawList&) = delete;
    WorldDrawList& operator=(const WorldDrawList&) = delete;

    void collect(App& app, std::vector<WorldDrawable*>& out);

    // Times the whole list was sorted again, for tests.
    long long fullSorts() const { return fullSorts_; }

private:
    struct Entry {
        WorldDrawable* d;
        int order;  // the sorting order the entry was placed by
        unsigned long long seen;
    };
    void check(App& app);
    bool before(const Entry& a, const Entry& b) const;
    bool treeBefore(const GameObject& a, const GameObject& b) const;
    std::size_t sceneRank(const Scene& s) const;

    unsigned id_;
    unsigned long long changes_ = 0;  // WorldDrawable::changes() when the list was last checked
    unsigned long long orderChanges_ = 0;
    std::vector<Entry> entries_;
    std::vector<WorldDrawable*> added_;  // scratch: to be placed this frame
    std::vector<Scene*> scenes_;         // loaded scenes in load order, while placing
    unsigned long long stamp_ = 0;
    unsigned long long hierarchyVersion_ = 0;
    long long fullSorts_ = 0;
};

}  // namespace eng
