#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {
class App;
class Slider;
}  // namespace eng

// A scene load held back before its activation, as a loading screen drives it. Scenes here are built
// in code and need no preparation, so a load is ready at once: `progress` stands at kHeldBack (the
// point where a held-back load waits) until `Activate` builds the scene in place of the loaded ones.
class SceneLoad {
public:
    static constexpr float kHeldBack = 0.9f;

    SceneLoad(eng::App& app, std::string scene);
    float progress() const { return done_ ? 1.0f : (known_ ? kHeldBack : 0.0f); }
    bool isDone() const { return done_; }
    void Activate();

private:
    eng::App& app_;
    std::string scene_;
    bool known_ = false;  // a builder is registered under that name
    bool done_ = false;
};

// The loading screen: loads "UI" behind a progress bar that fills at 1.2 of its length per second of
// game time, restarting from empty while the load lags behind it, and lets the scene in once the bar
// is full and the load is ready. The start-up chain does not use it.
class Loading final : public eng::Component {
public:
    eng::Slider* slider = nullptr;  // range 0 to 1
    float barValue = 0.0f;

    void start() override;
    eng::Routine StartLoad(std::string nextScene);
};
