#pragma once

namespace eng {

// The easing curves of our tweens. OutQuad is the default: every tween that does not choose one eases
// out quadratically.
enum class Ease { Linear, OutQuad, OutBack, OutSine, InOutSine };

// Overshoot of OutBack: the curve peaks about 10 % past the end value before settling.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for linear progress `t`. `t` is clamped to 0..1, and the ends are exact (0 gives 0,
// 1 gives 1) so a finished tween lands on its end value without float drift. OutBack goes past 1 in
// between.
float evaluateEase(Ease ease, float t);

}  // namespace eng
