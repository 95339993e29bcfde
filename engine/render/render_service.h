#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"

namespace eng {

class App;

// The app's one renderer and the layers drawn into it each frame in the Render phase, lowest order
// first: world sprites and world text draw as layer 0 (kWorldLayerOrder), the interface canvases
// above them. Created on first use (app.service<RenderService>()); starts with the headless renderer,
// which draws nothing, until the program installs another.
class RenderService {
public:
    static constexpr int kWorldLayerOrder = 0;

    explicit RenderService(App& app);
    ~RenderService();

    Renderer& renderer() { return *renderer_; }
    // Replaces the renderer; null goes back to the headless one. Every texture id of the old renderer
    // becomes invalid: holders compare generation() and re-create theirs (the asset cache does).
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // Changes with every setRenderer.
    int generation() const { return generation_; }
    // Gives back a texture made by `owner` in `generation`, only into the renderer still installed: a
    // replaced renderer took its textures with it, and the id may now name another's.
    void releaseTexture(Renderer* owner, int generation, TextureId id) {
        if (owner == renderer_.get() && generation == generation_) owner->destroyTexture(id);
    }

    // `draw` runs every rendered frame. Layers of equal order draw in the order they were added.
    // A layer may be removed at any time, also from inside a draw.
    using LayerId = int;
    LayerId addLayer(int order, std::function<void(Renderer&)> draw);
    void removeLayer(LayerId id);

    // While off, the Render phase draws nothing and the renderer sees no frame. Headless runs that only
    // want a screenshot of the end turn it on for the last frame: software drawing is the costly part.
    void setDrawing(bool on) { drawingEnabled_ = on; }
    // Draws one frame now, outside the frame loop (a screenshot after a run that ended early).
    void renderFrame() { render(); }
    bool drawing() const { return drawingEnabled_; }

    // The stage camera that world drawables are drawn with.
    Camera& camera() { return camera_; }

    Color clearColor = Color::black();

private:
    void render();

    App& app_;
    std::unique_ptr<Renderer> renderer_;
    int generation_ = 0;
    Camera camera_;
    struct Layer {
        int order;
        LayerId id;
        std::function<void(Renderer&)> draw;
    };
    std::vector<Layer> layers_;
    LayerId nextId_ = 1;
    bool drawingEnabled_ = true;
    bool drawing_ = false;
    bool removedWhileDrawing_ = false;
    WorldDrawList worldList_;
    std::vector<WorldDrawable*> drawables_;  // scratch of the world layer, kept to avoid reallocating
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
