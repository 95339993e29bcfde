#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"

namespace test_support {

// Draws an app's frames into an off-screen SDL renderer, so that a test can leave pictures of its
// windows under the build's test-output folder for people to look at, and check what they show
// (picture_check.h).
class PictureTaker {
public:
    // Installs the renderer into the app; false when SDL cannot make one.
    bool install(eng::App& app) {
        auto r = eng::SdlRenderer::createOffscreen();
        if (!r) return false;
        sdl_ = r.get();
        app.service<eng::RenderService>().setRenderer(std::move(r));
        return true;
    }
    // Writes the last drawn frame as test-output/<name>.
    bool shoot(const char* name) const {
        if (!sdl_) return false;
        const std::filesystem::path dir = VELLUM_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        return sdl_->screenshot(dir / name);
    }
    eng::SdlRenderer* renderer() const { return sdl_; }
    // The last drawn frame, for the checks of picture_check.h; empty when none was drawn.
    eng::Pixels frame() const { return sdl_ ? sdl_->lastFrame() : eng::Pixels{}; }

private:
    eng::SdlRenderer* sdl_ = nullptr;
};

}  // namespace test_support
