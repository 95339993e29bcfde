#include "game/services/title.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

void Title::start() {
    startY_ = gameObject().localPosition().y;
    Bob();
}

// One round up and down; its end starts the next, so the logo bobs endlessly. Interface y grows
// downwards: up is a smaller y.
void Title::Bob() {
    eng::GameObject& logo = gameObject();
    eng::Tweens::sequence(*this)
        .append(eng::Tweens::localY(logo, startY_ - kRise, kSeconds).setEase(eng::Ease::OutSine))
        .append(eng::Tweens::localY(logo, startY_, kSeconds).setEase(eng::Ease::OutSine))
        .onComplete([this] { Bob(); });
}
