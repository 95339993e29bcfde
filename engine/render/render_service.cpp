#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/world_drawable.h"

namespace eng {

RenderService::RenderService(App& app) : app_(app), renderer_(std::make_unique<HeadlessRenderer>()) {
    // App hooks cannot be removed, and a service may be replaced with setService: the hook holds
    // only a weak reference and goes quiet once this service is gone.
    std::weak_ptr<bool> alive = alive_;
    app_.onPhase(Phase::Render, [this, alive] {
        if (!alive.expired() && drawingEnabled_) render();
    });
    addLayer(kWorldLayerOrder, [this](Renderer& r) {
        worldList_.collect(app_, drawables_);
        for (WorldDrawable* d : drawables_) d->draw(r, camera_);
        drawables_.clear();
    });
}

RenderService::~RenderService() = default;

void RenderService::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
    ++generation_;
}

RenderService::LayerId RenderService::addLayer(int order, std::function<void(Renderer&)> draw) {
    const LayerId id = nextId_++;
    // After every layer of the same order: equal orders draw in the order they were added.
    auto at =
        std::upper_bound(layers_.begin(), layers_.end(), order, [](int o, const Layer& l) { return o < l.order; });
    layers_.insert(at, Layer{order, id, std::move(draw)});
    return id;
}

void RenderService::removeLayer(LayerId id) {
    auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == id; });
    if (it == layers_.end()) return;
    if (drawing_) {
        // The draw loop walks the vector by index: blank the slot now, erase after the frame.
        it->draw = nullptr;
        removedWhileDrawing_ = true;
        return;
    }
    layers_.erase(it);
}

void RenderService::render() {
    renderer_->beginFrame(clearColor);
    drawing_ = true;
    // By index and re-checked each time: a draw may add or remove layers.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].draw) {
            auto draw = layers_[i].draw;  // a copy: the vector may reallocate inside the call
            draw(*renderer_);
        }
    drawing_ = false;
    if (removedWhileDrawing_) {
        std::erase_if(layers_, [](const Layer& l) { return !l.draw; });
        removedWhileDrawing_ = false;
    }
    renderer_->endFrame();
}

}  // namespace eng
