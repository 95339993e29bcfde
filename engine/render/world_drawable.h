#pragma once
#include <vector>

#include "engine/core/component.h"

namespace eng {

class App;
class Camera;
class Renderer;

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
    virtual void draw(Renderer& renderer, const Camera& camera) = 0;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingOrder_ = 0;
};

// The drawables of this frame in draw order (see WorldDrawable).
void collectWorldDrawables(App& app, std::vector<WorldDrawable*>& out);

}  // namespace eng
