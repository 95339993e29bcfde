#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

// Records what the interface asks the renderer to draw in the last frame.
class RecordingRenderer final : public eng::Renderer {
public:
    struct Draw {
        eng::TextureId texture;  // 0 for fillRect
        eng::RectF src, dst;
        eng::Color color;
    };
    std::vector<Draw> draws;
    std::vector<std::string> clips;  // "push x y w h" / "pop"
    std::map<eng::TextureId, eng::Vec2> textures;
    int created = 0, destroyed = 0;

    eng::TextureId createTexture(const eng::Pixels& p) override {
        ++created;
        textures[next_] = {float(p.width), float(p.height)};
        return next_++;
    }
    void destroyTexture(eng::TextureId id) override { destroyed += int(textures.erase(id)); }
    eng::Vec2 textureSize(eng::TextureId id) const override {
        auto it = textures.find(id);
        return it == textures.end() ? eng::Vec2{} : it->second;
    }
    void beginFrame(eng::Color) override {
        draws.clear();
        clips.clear();
    }
    void drawTexture(eng::TextureId id, eng::RectF src, eng::RectF dst, eng::Color tint) override {
        if (id) draws.push_back({id, src, dst, tint});
    }
    void fillRect(eng::RectF dst, eng::Color c) override { draws.push_back({0, {}, dst, c}); }
    void pushClip(eng::RectF r) override {
        clips.push_back("push " + std::to_string(int(r.x)) + " " + std::to_string(int(r.y)) + " " +
                        std::to_string(int(r.w)) + " " + std::to_string(int(r.h)));
    }
    void popClip() override { clips.push_back("pop"); }
    void endFrame() override { ++frames_; }
    bool screenshot(const std::filesystem::path&) override { return false; }
    long long framesDrawn() const override { return frames_; }

private:
    eng::TextureId next_ = 1;
    long long frames_ = 0;
};

// A headless app with an empty scene and the recording renderer installed in the render service.
class UiScene : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f, .seed = 7})};
    RecordingRenderer* renderer = nullptr;
    eng::Input* input = nullptr;

    void SetUp() override {
        app.scenes().registerBuilder("Empty", [](eng::Scene&) {});
        app.scenes().load("Empty");
        auto owned = std::make_unique<RecordingRenderer>();
        renderer = owned.get();
        app.service<eng::RenderService>().setRenderer(std::move(owned));
        input = &app.service<eng::Input>();
    }

    eng::GameObject& canvas(const std::string& name, int sortOrder = 0) {
        auto& o = app.scene().spawn(name);
        o.add<eng::Canvas>().setSortOrder(sortOrder);
        return o;
    }
    // A child placed by its top-left corner in its parent's rectangle.
    eng::GameObject& node(eng::GameObject& parent, const std::string& name, eng::RectF r) {
        auto& o = parent.addChild(name);
        o.add<eng::RectTransform>().place({0, 0}, {r.x, r.y}, {r.w, r.h});
        return o;
    }
    // One frame; the loop clears the input edges before feeding a frame, and so do we.
    void frame() {
        app.step();
        input->beginFrame();
    }
    void tap(eng::Vec2 p) {
        input->pointerDown(p);
        frame();
        input->pointerUp(p);
        frame();
    }
};

}  // namespace uitest
