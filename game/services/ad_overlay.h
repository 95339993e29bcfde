#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Label;
}  // namespace eng

// Draws the advertisement that the app's advertising network plays inside the game's interface
// (plat::AdScreen), over everything but the quit dialog: a count-down to the reward, a close button
// that becomes active once the advertisement has played to its end, and a skip button that closes it
// earlier for no reward. The network keeps the time and decides the reward; this only shows it and
// passes the player's close on. Runs every frame, also while game time stands still.
class AdOverlay final : public eng::Component {
public:
    eng::Canvas* canvas = nullptr;          // the overlay's own canvas: enabled while an advertisement shows
    eng::Label* countdown = nullptr;        // the seconds to the reward, or that it was earned
    eng::Button* closeButton = nullptr;     // active at the end
    eng::GameObject* skipButton = nullptr;  // shown until the end
    eng::Image* progress = nullptr;         // a bar filled as the advertisement plays
    eng::GameObject* art = nullptr;         // the advertisement's picture, moved as it plays

    void update() override;
    // The close and skip buttons' handler.
    void Close();
    bool shown() const;

    // What the count-down label says with `secondsLeft` to go (0: the reward was earned).
    static std::string CountdownText(float secondsLeft);

private:
    int shownSeconds_ = -1;
    eng::Vec2 artHome_{};
    bool artHomeKnown_ = false;
};
