#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class App;
class Camera;

// The app's one renderer and the layers drawn into it each frame in the Render phase, lowest order
// first: world sprites and world text draw as layer 0, the interface canvases above them.
// Created on first use (app.service<RenderService>()); starts with the headless renderer, which
// draws nothing, until the program installs another.
class RenderService {
public:
    explicit RenderService(App& app);
    ~RenderService();

    Renderer& renderer() { return *renderer_; }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // `draw` runs every rendered frame. Layers of equal order draw in the order they were added.
    using LayerId = int;
    LayerId addLayer(int order, std::function<void(Renderer&)> draw);
    void removeLayer(LayerId id);

    Color clearColor = Color::black();

private:
    void render();

    App& app_;
    std::unique_ptr<Renderer> renderer_;
    struct Layer {
        int order;
        LayerId id;
        std::function<void(Renderer&)> draw;
    };
    std::vector<Layer> layers_;
    LayerId nextId_ = 1;
};

}  // namespace eng
