#pragma once
#include "engine/core/component.h"

namespace eng {
class Animator;
}

// The ring shown at the character on a level-up. Unlike the pooled effects it is made for the
// occasion: it plays the state "Effect" of the Animator on its object once and then destroys the
// object. Without an animator it goes at its first frame.
class LvUpEffect final : public eng::Component {
public:
    void start() override;
    void update() override;

private:
    eng::Animator* animator_ = nullptr;
};
