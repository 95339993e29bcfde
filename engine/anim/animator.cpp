/*
 * Plays named frame animations on a game object. A clock advances with each update, the frame is
 * computed from that clock rather than stored, and a picture is handed on when the frame index
 * changes. Entering a state, by name, on enable or when it is replaced, goes through one function
 * that resets the clock and shows the first frame.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace eng {

namespace {
// currentState() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;
}

void Animator::addState(AnimationState state) {
    // The negated comparison also catches NaN, along with zero and negative rates. length()
    // divides by the rate, so a bad one must not get in.
    if (!(state.frameRate > 0.0f) || !std::isfinite(state.frameRate)) {
        log::warnOnce("anim-rate:" + state.name, "anim", "animation state '{}' has frame rate {}; playing it at {}",
                      state.name, state.frameRate, AnimationState::kDefaultFrameRate);
        state.frameRate = AnimationState::kDefaultFrameRate;
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state.name) {
            states_[i] = std::move(state);
            // Replacing the state that is playing restarts it, because the old time and frame
            // index belonged to the old frames.
            if (current_ == i) enter(i);
            return;
        }
    states_.push_back(std::move(state));
    if (current_ == npos && isActiveAndEnabled()) enter(0);  // states added after the object woke
}

bool Animator::hasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s.name == name; });
}

void Animator::play(std::string_view name) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) {
            enter(i);
            return;
        }
    log::warnOnce("anim-state:" + std::string(name), "anim", "no animation state '{}' on '{}'", name,
                  gameObject().name());
}

const AnimationState* Animator::state() const { return current_ < states_.size() ? &states_[current_] : nullptr; }

const std::string& Animator::currentState() const {
    const AnimationState* s = state();
    return s ? s->name : kNoState;
}

float Animator::length(const AnimationState& s) const {
    // Counts at least one frame, so an empty state still has a length above zero to divide by.
    return float(std::max<std::size_t>(s.frames.size(), 1)) / s.frameRate;
}

float Animator::normalizedTime() const {
    const AnimationState* s = state();
    return s ? time_ / length(*s) : 0.0f;
}

int Animator::currentFrame() const {
    const AnimationState* s = state();
    if (!s || s->frames.empty()) return -1;
    const double count = double(s->frames.size());
    const double index = std::floor(double(time_) * s->frameRate);  // double: no overflow on a long run
    // With 4 frames at 10 per second, 0.55 s gives index 5: a looping state shows frame 1, a
    // one-shot stays on frame 3.
    return int(s->loop ? std::fmod(index, count) : std::min(index, count - 1.0));
}

void Animator::setSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

void Animator::onEnable() {
    // A state that was already entered is kept, so enabling the object again resumes it where it
    // stopped.
    if (current_ == npos && !states_.empty()) enter(0);
}

void Animator::update() { advance(time().deltaTime); }

void Animator::advance(float seconds) {
    const AnimationState* s = state();
    if (!s || !(seconds > 0.0f)) return;
    time_ += seconds * speed_;
    if (!std::isfinite(time_)) time_ = std::numeric_limits<float>::max();
    // A float clock stalls after days of looping; drop whole passes but keep one, so the time still
    // reads as "played through at least once" and the frame within the pass is unchanged.
    const float len = length(*s);
    if (s->loop && time_ >= kLoopWrapPasses * len) time_ = std::fmod(time_, len) + len;
    show();
}

void Animator::enter(std::size_t index) {
    current_ = index;
    time_ = 0.0f;
    // No real frame has index -1, so show() cannot mistake the new state's first frame for the one
    // already on display.
    shownFrame_ = -1;
    show();
}

void Animator::show() {
    const int f = currentFrame();
    if (f < 0 || f == shownFrame_) return;
    shownFrame_ = f;
    const AnimationFrame& frame = states_[current_].frames[std::size_t(f)];
    if (sink_) {
        sink_(frame);
        return;
    }
    if (!sprite_) sprite_ = gameObject().get<Sprite>();  // looked up late: it may be added after us
    if (sprite_ && !sprite_->destroyed()) {
        if (frame.texture != 0) sprite_->setTexture(frame.texture);
        else sprite_->setPicture(frame.picture);
    }
}

}  // namespace eng
