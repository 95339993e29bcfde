#pragma once
#include "engine/core/component.h"

// The player of a headless run: agrees on the consent screen and presses the start button as soon as
// each one is on screen (the frame after it appears), through the same button handlers a tap
// reaches; with `playAsGuest` it also takes the guest account the iPhone flow offers without Game
// Center. Put it on the keep-alive scene before the title scene loads. With `pressStart` cleared it
// still agrees but never starts, so the run stays in the title scene.
class HeadlessPlayer final : public eng::Component {
public:
    bool pressStart = true;
    bool playAsGuest = false;  // takes the guest account when it is offered
    int agreed = 0;            // taps on Agree
    int started = 0;           // taps on the start button
    int guests = 0;            // taps on "play as guest" (the iPhone flow without Game Center)

    void update() override;
};
