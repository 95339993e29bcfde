/*
 * Builds the quit dialog once as its own root object: a canvas, a full-screen shade, and a window
 * whose two buttons call the Exit component on that root. It is left hidden by switching the
 * canvas off as the last step.
 */
#include "game/scenes/exit_window.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/services/exit.h"
#include "game/ui/ui_builders.h"

namespace {

// Above every other layer of the interface: the question must never be hidden behind a window.
constexpr int kExitOrder = 200;
constexpr eng::RectF kWindowRect{100, 470, 520, 340};
using uib::colors::kGold;
constexpr eng::Color kQuit{0.72f, 0.25f, 0.22f, 1};
constexpr eng::Color kCancel{0.32f, 0.34f, 0.42f, 1};

}  // namespace

void BuildExitWindow(eng::Scene& scene) {
    auto& root = scene.spawn("Exit");
    root.add<eng::RectTransform>().stretch();
    auto& canvas = root.add<eng::Canvas>();
    canvas.setSortOrder(kExitOrder);
    auto& exit = root.add<Exit>();

    // A veil that takes every tap meant for what lies behind the question.
    uib::image(uib::fill(root, "Shade"), uib::colors::kShade, true);
    // Added after the shade so that it lies on top; in the other order the shade would cover the
    // buttons and take their taps.
    auto& window = uib::panel(root, "Window", kWindowRect);
    auto& title = uib::titleStrip(window, kWindowRect.w, 72);
    uib::labelNode(title, "Text", {0, 0, kWindowRect.w - 6, 72}, TranslateTerm("Exit/exit_Title"), 34, kGold);
    uib::labelNode(window, "Text", {30, 96, kWindowRect.w - 60, 110}, TranslateTerm("Exit/exit_Text"), 30);

    // Two buttons of 200 at 40 and 280 leave 40 at both sides and between them in the window's
    // 520.
    auto& quit = uib::button(window, "Quit", {40, 232, 200, 76}, TranslateTerm("Exit/exit_Quit"), kQuit);
    quit.onClick([&exit] { exit.ExitClick(); });
    auto& cancel = uib::button(window, "Cancel", {280, 232, 200, 76}, TranslateTerm("Exit/exit_Cancel"), kCancel);
    cancel.onClick([&exit] { exit.Close(); });
    canvas.setEnabled(false);
}
