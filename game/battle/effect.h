#pragma once
#include "engine/core/component.h"

namespace eng {
class Animator;
}
class SFX;

// A one-shot animation kept in an effect pool ("Effects", "Effects_2"). Each switch-on plays the
// state "Effect" of child 0's Animator from the start; once that state has played through, the
// object switches itself off and counts as free again. Without the child or the animator it
// switches off on its first frame, so a broken template never holds a pool member for good.
class Effect final : public eng::Component {
public:
    static constexpr const char* kState = "Effect";

    void onEnable() override;
    void update() override;

private:
    eng::Animator* animator() const;
};

// The flash over a card-draw result: plays the state "Effect" of child 1's Animator and the result
// sound each time it is switched on, and switches itself off when that has played through.
class RandomEffectPopup final : public eng::Component {
public:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    eng::Animator* animator() const;
    eng::Handle<SFX> sfx_;
};
