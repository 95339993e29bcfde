#pragma once
#include <vector>

#include "engine/core/component.h"

namespace eng {

class GameObject;
class UiSystem;

// Marks a node whose subtree is drawn and hit-tested as one interface layer.
//
// The component's enabled flag shows and hides the whole subtree (nested canvases included) while
// every component in it keeps updating and its routines keep running, so windows can be switched by
// their canvas alone. A canvas with no canvas above it is a root: it covers the whole logical screen
// and is drawn as a render layer above the world, ordered by `sortOrder` (higher on top; equal orders
// in the order they were shown). A nested canvas draws in tree order with its parent, unless
// `overrideSorting` is set: then it draws as a layer of its own at its sort order.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on);

    // No canvas above this one.
    bool isRoot() const;
    // Drawn as a layer of its own: a root, or a nested canvas that overrides sorting.
    bool drawsOwnLayer() const { return overrideSorting_ || isRoot(); }

    // Set by the UI system while the canvas is shown: the order in which layers of equal sort order draw.
    unsigned long long sequence() const { return sequence_; }

private:
    friend class UiSystem;
    void reRegister();

    int sortOrder_ = 0;
    bool overrideSorting_ = false;
    UiSystem* system_ = nullptr;
    unsigned long long sequence_ = 0;
    int layerId_ = 0;
};

// Whether an object is on screen as far as its canvases go: active in the hierarchy, and every canvas
// on its way up to its root (its own included) enabled. Views ask every frame and most of them sit
// deep in a window, so the chain remembers which of the objects above carry a canvas and only reads
// their flags, until an object changes parent or a canvas is made or destroyed (App::hierarchyVersion).
// One chain serves one object: keep it beside the view that asks.
class CanvasChain {
public:
    bool shown(const GameObject& object);

private:
    // Nearest first, kept inline: a hundred rows each reaching a list on the heap cost more than the
    // walk they save. A chain of more canvases than fit is walked every time.
    static constexpr int kKept = 4;
    const Canvas* canvases_[kKept] = {};
    int count_ = 0;  // kKept + 1: too many to keep
    const GameObject* object_ = nullptr;
    unsigned long long version_ = 0;
};

// True when the object carries a Canvas of its own: such a window is opened and closed by enabling
// its canvas, any other by activating its object.
bool hasOwnCanvas(const GameObject& object);

}  // namespace eng
