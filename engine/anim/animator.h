#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Sprite;

// One picture of an animation: a resource path ("Effect/Hit_0") or a texture id the caller owns.
struct AnimationFrame {
    std::string picture;
    std::uint32_t texture = 0;
};

// A named run of frames at a fixed rate, played once or looping. A rate that is not positive is a
// content error: it is reported once and played at kDefaultFrameRate. A state without frames lasts
// one frame and shows nothing.
struct AnimationState {
    static constexpr float kDefaultFrameRate = 12.0f;
    std::string name;
    std::vector<AnimationFrame> frames;
    float frameRate = kDefaultFrameRate;
    bool loop = false;
};

// Plays frame animations on game time, after the ordinary components of each frame (it runs late
// in the update hooks), so it stands still at time scale 0 and while its object is inactive.
//
// The current frame goes to the frame sink when one is set, else to a Sprite on the same object
// (looked up when first needed); with neither, as in headless runs, only the clock moves. The first
// state added is entered as soon as the animator is enabled, unless another was played; switching
// the object off and on keeps the current state and its time.
class Animator final : public Component {
public:
    static constexpr int kExecutionOrder = 10000;
    using FrameSink = std::function<void(const AnimationFrame&)>;

    Animator() { setExecutionOrder(kExecutionOrder); }

    void addState(AnimationState state);  // a state of the same name is replaced
    bool hasState(std::string_view name) const;

    // Enters `name` from its first frame, also when it is already playing. An unknown name is a
    // content error: reported once, and the current state goes on.
    void play(std::string_view name);

    // Empty while no state has been entered.
    const std::string& currentState() const;
    // Time in the current state over its length: 0 at the start, 1 at the end of one pass. It keeps
    // growing: a one-shot state reads above 1 once it is done, a looping one counts its passes (up to
    // a few thousand, then it folds back to between 1 and 2).
    float normalizedTime() const;
    // Index into the current state's frames (a one-shot state holds its last frame), -1 without frames.
    int currentFrame() const;

    // Multiplies the clock; 1 is normal speed. Negative and NaN speeds stop the clock (0).
    void setSpeed(float speed);
    float speed() const { return speed_; }

    void setFrameSink(FrameSink sink) { sink_ = std::move(sink); }

    void onEnable() override;
    void update() override;

    // Moves the clock by `seconds` (already scaled), showing a new frame when it changes. update() calls
    // it with the frame's game time; tests may call it directly.
    void advance(float seconds);

private:
    const AnimationState* state() const;
    float length(const AnimationState& s) const;
    void enter(std::size_t index);
    void show();

    std::vector<AnimationState> states_;
    std::size_t current_ = npos;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    int shownFrame_ = -1;
    FrameSink sink_;
    Sprite* sprite_ = nullptr;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr float kLoopWrapPasses = 4096.0f;
};

}  // namespace eng
