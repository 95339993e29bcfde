/*
 * Registers a builder for a single-window scene with a message and a Quit button, then loads that
 * scene by name.
 */
#include "game/scenes/already_running_scene.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/scenes/ui_scene.h"
#include "game/ui/ui_builders.h"

void ShowAlreadyRunning(eng::App& app) {
    // Comes before the load, so the sprites are set up by the time the builder makes its widgets.
    UseGameSprites(app);
    app.scenes().registerBuilder(kAlreadyRunningSceneName, [](eng::Scene& scene) {
        auto& root = scene.spawn("AlreadyRunning");
        root.add<eng::RectTransform>().stretch();
        root.add<eng::Canvas>();
        uib::image(uib::fill(root, "Back"), {0.10f, 0.12f, 0.22f, 1}, true);
        constexpr eng::RectF kWindow{90, 500, 540, 300};
        auto& window = uib::panel(root, "Window", kWindow);
        uib::labelNode(window, "Text", {30, 30, kWindow.w - 60, 150}, TranslateTerm("Services/services_AlreadyRunning"),
                       30);
        auto& quit =
            uib::button(window, "Quit", {165, 200, 210, 76}, TranslateTerm("Exit/exit_Quit"), {0.72f, 0.25f, 0.22f, 1});
        // The builder captures nothing and takes the application from its scene. The button keeps
        // the pointer by value, since this local is gone when it is pressed.
        eng::App* owner = &scene.app();
        quit.onClick([owner] { owner->requestQuit(); });
    });
    // The name must be registered before it is loaded.
    app.scenes().load(kAlreadyRunningSceneName);
}
