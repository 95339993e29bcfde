#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace eng {

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too: a tween that has not moved shows its start value
    if (t >= 1.0f) return 1.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    }
    return t;
}

}  // namespace eng
