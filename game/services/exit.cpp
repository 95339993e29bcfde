#include "game/services/exit.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

void Exit::awake() {
    canvas_ = gameObject().get<eng::Canvas>();
    if (!canvas_)
        eng::log::error("exit", "the quit dialog '{}' has no canvas: it cannot be shown", gameObject().name());
    input_ = &app().service<eng::Input>();
}

void Exit::CheckBackKey() {
    // Taking the close request keeps the window open until the player answers.
    const bool closing = canvas_ && input_ && input_->takeCloseRequest();
    // A press that began this frame counts even when it has already ended: a phone's back gesture
    // and a quick key tap arrive as a press and a release between two frames.
    const bool back = input_ && (input_->keyHeld(eng::Key::Escape) || input_->keyPressedThisFrame(eng::Key::Escape));
    if ((closing || back) && canvas_) canvas_->setEnabled(true);
}

void Exit::ExitClick() { app().requestQuit(); }

void Exit::Close() {
    if (canvas_) canvas_->setEnabled(false);
}

bool Exit::shown() const { return canvas_ && canvas_->enabled(); }
