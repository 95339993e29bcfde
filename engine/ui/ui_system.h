#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_frame.h"

namespace eng {

class App;
class Button;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class GridLayout;
class InputField;
class RectTransform;
class ScrollView;
class Slider;

// The frame of a node as it is drawn now, computed by walking up from the screen.
UiFrame uiFrameOf(const GameObject& node);

// The interface of one App (app.service<UiSystem>(), created by the first Canvas).
//
// Drawing: each shown canvas that draws its own layer is a render layer above the world; within it
// nodes draw depth-first in child order, so later siblings lie on top. Hit testing follows the same
// order backwards: the topmost graphic that receives taps under the pointer wins, even when it is
// fully transparent, and nothing under it sees the tap.
//
// Input: once a frame, in the late phase after the updates and routines, the pointer of eng::Input
// is read. A press picks the first Button, Slider or InputField on the hit object or above it; a
// button clicks when the release happens over that same button and it is still interactable. A
// press inside a scroll view that moves further than kDragThreshold drags the view instead and
// clicks nothing. Sliders follow the pointer while held. The focused input field takes the text
// typed this frame and Backspace; Enter or a press elsewhere ends the focus.
class UiSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // logical pixels
    static constexpr int kLayerBase = 100;          // render layer of sort order 0; the world is 0

    explicit UiSystem(App& app);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Every canvas that draws its own layer, shown, in draw order (bottom first).
    std::vector<Canvas*> layerCanvases() const;
    // Draws every layer canvas in order into `renderer` (between its beginFrame and endFrame).
    void drawAll(Renderer& renderer);
    // Draws one layer canvas and its subtree; nothing when it is hidden or not a layer of its own.
    void drawCanvas(Canvas& canvas, Renderer& renderer);

    // The object of the topmost graphic receiving taps at `p`, or null.
    GameObject* hitTest(Vec2 p) const;

    // Reads eng::Input and dispatches; runs by itself every frame, public for tools.
    void processInput();

    InputField* focusedField() const;
    void focus(InputField* field);
    // True while a text field wants typed text: the windowed loop turns SDL text input on meanwhile.
    bool textInputActive() const { return focusedField() != nullptr; }

    // Resource paths of images ("Item/2000000") become textures through this, once the assets
    // service is wired; until then images with a path draw their colour only.
    using SpriteResolver = std::function<TextureId(std::string_view path, Renderer& renderer)>;
    void setSpriteResolver(SpriteResolver resolver) { spriteResolver_ = std::move(resolver); }
    TextureId resolveSprite(std::string_view path, Renderer& renderer) const;

    // How often the shape of a canvas's subtree was read again since this service began: once when
    // it is first drawn, then only after an object joined, left or moved, or a component was added.
    long long drawPlanBuilds() const { return drawPlanBuilds_; }

private:
    friend class Canvas;
    // One node of a canvas's subtree, active or not, in drawing order, with the components the
    // walk reads, found once. Flags, values and activity are still read every frame.
    struct PlanNode {
        const GameObject* object;
        const Canvas* canvas;
        const RectTransform* rect;
        const CanvasGroup* group;
        const ScrollView* scroll;
        GridLayout* grid;
        std::uint32_t end;  // past the last node of this one's subtree
        std::uint32_t firstGraphic, graphicCount;
    };
    struct DrawPlan {
        const GameObject* root = nullptr;
        unsigned long long version = 0;
        std::vector<PlanNode> nodes;
        std::vector<Graphic*> graphics;
    };
    const DrawPlan& planFor(const Canvas& canvas);
    void drawPlanned(const DrawPlan& plan, std::uint32_t index, const UiFrame& frame, Renderer& renderer) const;

    void addCanvas(Canvas& canvas);
    bool shown(const Canvas& canvas) const;
    void removeCanvas(Canvas& canvas);
    void handlePress(Vec2 p);
    void handleHeld(Vec2 p);
    void handleRelease(Vec2 p);
    void feedFocusedField();

    App& app_;
    std::vector<Canvas*> canvases_;
    std::unordered_map<const Canvas*, DrawPlan> plans_;  // of the shown canvases drawn so far
    long long drawPlanBuilds_ = 0;
    unsigned long long nextSequence_ = 1;
    SpriteResolver spriteResolver_;

    Handle<Component> pressed_;     // Button, Slider or InputField under the press
    Handle<Component> dragTarget_;  // ScrollView or Slider that may take a drag
    Handle<Component> focused_;     // InputField
    Vec2 pressPos_{}, lastPos_{};
    bool pressing_ = false, dragging_ = false, eligibleForClick_ = false;
};

}  // namespace eng
