/*
 * Drives a progress bar each frame and swaps in the next scene when the bar is full and the load
 * stands at its hold point. The SceneLoad lives inside the routine, so it ends together with the
 * loading scene.
 */
#include "game/services/loading.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"

SceneLoad::SceneLoad(eng::App& app, std::string scene) : app_(app), scene_(std::move(scene)) {
    known_ = app_.scenes().hasBuilder(scene_);
    if (!known_) eng::log::error("scene", "the loading screen cannot load '{}': no such scene", scene_);
}

void SceneLoad::Activate() {
    if (done_ || !known_) return;
    // Set before the load, which can end the routine that owns this object.
    done_ = true;
    app_.scenes().load(scene_);
}

void Loading::start() {
    if (!slider) {
        eng::log::warn("scene", "Loading on '{}' has no slider: nothing is loaded", gameObject().name());
        return;
    }
    slider->setValue(0.0f);
    startRoutine(StartLoad("UI"));
}

eng::Routine Loading::StartLoad(std::string nextScene) {
    SceneLoad load(app(), std::move(nextScene));
    while (!load.isDone()) {
        barValue += time().deltaTime * 1.2f;
        slider->setValue(barValue);
        // `barValue` steps past 1, by 0.02 a frame at 60 frames a second, so the exact comparison
        // relies on the slider stopping at the top of its range.
        if (load.progress() >= SceneLoad::kHeldBack && slider->value() == 1.0f) {
            // Replaces this scene and ends this routine with it: nothing may follow.
            load.Activate();
            co_return;
        }
        if (load.progress() < SceneLoad::kHeldBack && slider->value() >= load.progress()) barValue = 0.0f;
        co_await eng::nextFrame();
    }
}
