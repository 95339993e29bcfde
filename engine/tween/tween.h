#pragma once
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_node.h"

namespace eng {

// A handle to one tween. It never keeps the tween alive and stays safe to use after the tween ended,
// was killed or lost its target: isActive() is then false and every other call does nothing.
// Setters are meant for the frame that made the tween; they return the handle for chaining.
class Tween {
public:
    Tween() = default;

    bool isActive() const;
    // Stops where it stands: no end value, no completion callback.
    void kill();

    Tween& setEase(Ease ease);
    // `count` rounds in all; -1 repeats until killed. Yoyo rounds alternate forwards and backwards,
    // so an even count ends on the start value. Ignored for a tween that plays inside a sequence.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, after the end value is set, unless the tween was killed or its target is gone.
    Tween& onComplete(std::function<void()> fn);
    // Real seconds: keeps running while the game is paused at time scale 0.
    Tween& setRealTime(bool on = true);

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::weak_ptr<detail::Tweener> node) : node_(std::move(node)) {}
    std::weak_ptr<detail::Tweener> node_;
};

// A handle to a sequence: tweens and callbacks on one timeline, played once. Build it in the frame it
// is made (a sequence takes its first step in the tween phase of that frame, and its timeline is
// fixed from then on). A tween added to a sequence is played by it alone, with the sequence's clock.
class Sequence {
public:
    Sequence() = default;

    bool isActive() const;
    // Stops where it stands: the remaining tweens and callbacks, and onComplete, never run.
    void kill();

    // At the end of the timeline.
    Sequence& append(const Tween& tween);
    // Beside the item added last, starting at the same moment.
    Sequence& join(const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    // Runs `fn` now, not at the first step: it sets the state the sequence starts from (a notice
    // shrunk to nothing, say) so that it is in place before anything draws.
    Sequence& startWith(const std::function<void()>& fn);
    // Runs after the last item, unless the sequence was killed or a target is gone.
    Sequence& onComplete(std::function<void()> fn);
    Sequence& setRealTime(bool on = true);

private:
    friend class Tweens;
    explicit Sequence(std::weak_ptr<detail::SequenceNode> node) : node_(std::move(node)) {}
    std::shared_ptr<detail::SequenceNode> building() const;
    std::weak_ptr<detail::SequenceNode> node_;
};

}  // namespace eng
