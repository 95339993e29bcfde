#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

namespace eng {
namespace {

bool isRootCanvasNode(const GameObject& node) {
    const Canvas* c = node.get<Canvas>();
    return c && c->isRoot();
}

// The frame of `node` given its parent's and the components of the node that shape it, found by the
// caller (without a rect the node keeps its parent's rectangle).
UiFrame childFrame(const UiFrame& parent, const GameObject& node, const RectTransform* rt, const CanvasGroup* g,
                   const ScrollView* sv) {
    UiFrame f = parent;
    f.clip = parent.childClip;
    if (rt) {
        const RectF r = rt->rectIn(parent.local);
        const Vec2 pivot{r.x + r.w * rt->pivot().x, r.y + r.h * rt->pivot().y};
        const Vec2 s = node.localScale();
        // Scaling around the pivot: p -> pivot + (p - pivot) * s, then the parent's mapping.
        f.toScreen.sx = parent.toScreen.sx * s.x;
        f.toScreen.sy = parent.toScreen.sy * s.y;
        f.toScreen.tx = parent.toScreen.tx + pivot.x * (1.0f - s.x) * parent.toScreen.sx;
        f.toScreen.ty = parent.toScreen.ty + pivot.y * (1.0f - s.y) * parent.toScreen.sy;
        f.local = r;
    }
    if (g && g->enabled()) {
        f.alpha *= g->alpha();
        if (!g->blocksTaps()) f.receivesTaps = false;
    }
    f.childClip = f.clip;
    if (sv && sv->enabled()) f.childClip = intersectRects(f.clip, f.screenRect());
    return f;
}

// A root canvas covers the screen whatever its own rectangle.
UiFrame childFrame(const UiFrame& parent, const GameObject& node) {
    return childFrame(parent, node, isRootCanvasNode(node) ? nullptr : node.get<RectTransform>(),
                      node.get<CanvasGroup>(), node.get<ScrollView>());
}

void layOutChildren(const GameObject& node) {
    if (GridLayout* g = node.get<GridLayout>(); g && g->enabled()) g->apply();
}

// Children drawn with their parent: active ones, skipping hidden canvases and canvases of their own.
bool walksInto(const GameObject& child) {
    if (!child.activeInHierarchy()) return false;
    if (const Canvas* c = child.get<Canvas>()) return c->enabled() && !c->overrideSorting();
    return true;
}

template <class Visit, class Leave>
void walk(const GameObject& node, const UiFrame& frame, Visit& visit, Leave& leave) {
    if (!visit(node, frame)) return;
    layOutChildren(node);
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const GameObject& child = *node.child(i);
        if (walksInto(child)) walk(child, childFrame(frame, child), visit, leave);
    }
    leave(node, frame);
}

// The component that owns a press: the first enabled Button, Slider or InputField from the hit up.
Component* pressHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (c->as<Button>() || c->as<Slider>() || c->as<InputField>()) return c.get();
        }
    return nullptr;
}

Component* dragHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (c->as<ScrollView>() || c->as<Slider>()) return c.get();
        }
    return nullptr;
}

}  // namespace

UiFrame uiFrameOf(const GameObject& node) {
    const GameObject* parent = node.parent();
    if (!parent || isRootCanvasNode(node)) return childFrame(UiFrame{}, node);
    const UiFrame pf = uiFrameOf(*parent);
    layOutChildren(*parent);
    return childFrame(pf, node);
}

UiSystem::UiSystem(App& app) : app_(app) {
    app_.service<RenderService>();  // first, so that it outlives this service
    // App hooks cannot be removed: the hook checks that this service is still the one installed.
    app_.onPhase(Phase::LateFrame, [&app, self = this] {
        if (app.findService<UiSystem>() == self) self->processInput();
    });
    spriteResolver_ = [this](std::string_view path, Renderer& r) -> TextureId {
        auto& rs = app_.service<RenderService>();
        if (&r != &rs.renderer()) return 0;  // asset textures live in the service's renderer only
        return app_.service<Assets>().texture(path);
    };
}

UiSystem::~UiSystem() {
    for (Canvas* c : canvases_) c->system_ = nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (canvas.system_) return;
    canvas.system_ = this;
    canvas.sequence_ = nextSequence_++;
    canvases_.push_back(&canvas);
    const int order = std::max(1, kLayerBase + canvas.sortOrder());
    Canvas* c = &canvas;
    canvas.layerId_ = app_.service<RenderService>().addLayer(order, [this, c](Renderer& r) { drawCanvas(*c, r); });
}

void UiSystem::removeCanvas(Canvas& canvas) {
    if (canvas.system_ != this) return;
    canvas.system_ = nullptr;
    std::erase(canvases_, &canvas);
    plans_.erase(&canvas);
    if (auto* rs = app_.findService<RenderService>()) rs->removeLayer(canvas.layerId_);
    canvas.layerId_ = 0;
}

bool UiSystem::shown(const Canvas& canvas) const {
    if (!canvas.system_ || !canvas.isActiveAndEnabled() || !canvas.drawsOwnLayer()) return false;
    // A hidden canvas above hides this one too, even when it sorts on its own.
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (const Canvas* up = o->get<Canvas>(); up && !up->enabled()) return false;
    return true;
}

std::vector<Canvas*> UiSystem::layerCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (shown(*c)) out.push_back(c);
    // The render service draws by layer order, equal orders in the order added: the same as here.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const int oa = std::max(1, kLayerBase + a->sortOrder()), ob = std::max(1, kLayerBase + b->sortOrder());
        return oa != ob ? oa < ob : a->sequence() < b->sequence();
    });
    return out;
}

void UiSystem::drawAll(Renderer& renderer) {
    for (Canvas* c : layerCanvases()) drawCanvas(*c, renderer);
}

void UiSystem::drawCanvas(Canvas& canvas, Renderer& renderer) {
    if (!shown(canvas)) return;
    const DrawPlan& plan = planFor(canvas);
    drawPlanned(plan, 0, uiFrameOf(canvas.gameObject()), renderer);
}

// The whole subtree, inactive objects included: switching one on changes no shape, and the walk must
// then find it without looking again.
const UiSystem::DrawPlan& UiSystem::planFor(const Canvas& canvas) {
    const GameObject& root = canvas.gameObject();
    DrawPlan& plan = plans_[&canvas];
    if (plan.root == &root && plan.version == root.subtreeVersion() && !plan.nodes.empty()) return plan;
    ++drawPlanBuilds_;
    plan.root = &root;
    plan.version = root.subtreeVersion();
    plan.nodes.clear();
    plan.graphics.clear();
    auto add = [&plan](auto& self, const GameObject& node) -> void {
        const auto index = std::uint32_t(plan.nodes.size());
        PlanNode n{&node,
                   node.get<Canvas>(),
                   node.get<RectTransform>(),
                   node.get<CanvasGroup>(),
                   node.get<ScrollView>(),
                   node.get<GridLayout>(),
                   0,
                   std::uint32_t(plan.graphics.size()),
                   0};
        for (auto& c : node.components())
            if (auto* g = c->as<Graphic>(); g && !c->destroyed()) plan.graphics.push_back(g);
        n.graphicCount = std::uint32_t(plan.graphics.size()) - n.firstGraphic;
        plan.nodes.push_back(n);
        for (std::size_t i = 0; i < node.childCount(); ++i) self(self, *node.child(i));
        plan.nodes[index].end = std::uint32_t(plan.nodes.size());
    };
    add(add, root);
    return plan;
}

// The walk of walk() above over a plan: the same frames, the same order, the same layouts applied;
// only the lookups of components are gone. The root's frame comes from uiFrameOf.
void UiSystem::drawPlanned(const DrawPlan& plan, std::uint32_t index, const UiFrame& f, Renderer& renderer) const {
    if (f.alpha <= 0.0f) return;  // nothing below can show
    const PlanNode& n = plan.nodes[index];
    for (std::uint32_t i = n.firstGraphic; i < n.firstGraphic + n.graphicCount; ++i)
        if (Graphic* g = plan.graphics[i]; !g->destroyed() && g->enabled()) g->drawUi(renderer, f);
    const bool clips = n.scroll && n.scroll->enabled();
    if (clips) renderer.pushClip(f.childClip);
    if (n.grid && n.grid->enabled()) n.grid->apply();
    for (std::uint32_t c = index + 1; c < n.end; c = plan.nodes[c].end) {
        const PlanNode& child = plan.nodes[c];
        if (!child.object->activeInHierarchy()) continue;
        if (child.canvas && (!child.canvas->enabled() || child.canvas->overrideSorting())) continue;
        // A node below a canvas is never a root canvas: its rect always counts.
        const UiFrame cf = childFrame(f, *child.object, child.rect, child.group, child.scroll);
        drawPlanned(plan, c, cf, renderer);
    }
    if (clips) renderer.popClip();
}

GameObject* UiSystem::hitTest(Vec2 p) const {
    const auto layers = layerCanvases();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const GameObject* top = nullptr;  // the last hit in draw order lies on top
        auto visit = [&](const GameObject& node, const UiFrame& f) {
            if (!f.receivesTaps) return false;  // a group that lets taps through covers its whole subtree
            if (f.hits(p))
                for (auto& c : node.components())
                    if (auto* g = c->as<Graphic>(); g && !c->destroyed() && c->enabled() && g->receivesTaps()) {
                        top = &node;
                        break;
                    }
            return true;
        };
        auto leave = [](const GameObject&, const UiFrame&) {};
        const GameObject& root = (*it)->gameObject();
        walk(root, uiFrameOf(root), visit, leave);
        if (top) return const_cast<GameObject*>(top);
    }
    return nullptr;
}

InputField* UiSystem::focusedField() const {
    Component* c = focused_.get();
    return c ? static_cast<InputField*>(c) : nullptr;
}

void UiSystem::focus(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    if (old) old->setFocused(false);
    focused_ = field ? field->handleAs<Component>() : Handle<Component>();
    if (field) field->setFocused(true);
}

TextureId UiSystem::resolveSprite(std::string_view path, Renderer& renderer) const {
    return spriteResolver_ ? spriteResolver_(path, renderer) : 0;
}

void UiSystem::processInput() {
    Input& in = app_.service<Input>();
    const Vec2 p = in.pointerPosition();
    if (in.pointerPressedThisFrame()) handlePress(p);
    if (pressing_ && in.pointerHeld()) handleHeld(p);
    if (in.pointerReleasedThisFrame()) {
        if (pressing_) handleHeld(p);
        handleRelease(p);
    }
    feedFocusedField();
}

void UiSystem::handlePress(Vec2 p) {
    GameObject* hit = hitTest(p);
    Component* press = pressHandler(hit);
    Component* drag = dragHandler(hit);
    pressed_ = press ? press->handleAs<Component>() : Handle<Component>();
    dragTarget_ = drag ? drag->handleAs<Component>() : Handle<Component>();
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPos_ = lastPos_ = p;

    auto* field = (press ? press->as<InputField>() : nullptr);
    focus(field && field->interactable() ? field : nullptr);
    if (auto* slider = (press ? press->as<Slider>() : nullptr); slider && slider->interactable())
        slider->setFromPointer(p);
}

void UiSystem::handleHeld(Vec2 p) {
    Component* drag = dragTarget_.get();
    if (auto* slider = (drag ? drag->as<Slider>() : nullptr)) {
        if (slider->interactable() && slider->isActiveAndEnabled()) slider->setFromPointer(p);
    } else if (auto* view = (drag ? drag->as<ScrollView>() : nullptr); view && view->isActiveAndEnabled()) {
        const Vec2 moved = p - pressPos_;
        if (!dragging_ && moved.length() > kDragThreshold) {
            dragging_ = true;
            eligibleForClick_ = false;  // a drag is not a tap on what lies under it
        }
        if (dragging_) view->scrollBy(p - lastPos_);
    }
    lastPos_ = p;
}

void UiSystem::handleRelease(Vec2 p) {
    Component* press = pressed_.get();
    auto* button = (press ? press->as<Button>() : nullptr);
    if (button && eligibleForClick_ && pressHandler(hitTest(p)) == press) button->click();
    pressed_.reset();
    dragTarget_.reset();
    pressing_ = dragging_ = eligibleForClick_ = false;
}

void UiSystem::feedFocusedField() {
    InputField* field = focusedField();
    if (!field) return;
    if (!field->isActiveAndEnabled() || !field->interactable()) {
        focus(nullptr);
        return;
    }
    Input& in = app_.service<Input>();
    field->type(in.textEntered());
    if (in.keyPressedThisFrame(Key::Backspace)) field->backspace();
    if (in.keyPressedThisFrame(Key::Enter)) focus(nullptr);
}

}  // namespace eng
