#pragma once

namespace eng {

// The clocks of one frame. Game time is real time times `timeScale`; at scale 0 no fixed step runs
// and every routine or tween on game time stands still.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float deltaTime = 0.0f;          // game seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0.0;          // game seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    long long frameCount = 0;
};

}  // namespace eng
