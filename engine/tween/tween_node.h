#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace eng {

class Component;
class GameObject;

// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

namespace detail {

// The component or object a tween works for. The tween lives only as long as it does: once it is
// destroyed, or marked for destruction (it, or an object above it), the tween stops without its end
// value or callbacks, so no callback ever runs on an object that is going away.
class TweenOwner {
public:
    TweenOwner() = default;
    explicit TweenOwner(Component& c);
    explicit TweenOwner(GameObject& o);

    bool alive() const;
    const void* key() const { return key_; }

private:
    Handle<Component> component_;
    Handle<GameObject> object_;
    const void* key_ = nullptr;
    bool isComponent_ = false;
};

// One running tween or sequence, owned by the TweenService (top level) or by a sequence (nested).
// Game code never sees nodes, only the Tween and Sequence handles that point at them weakly.
class TweenNode {
public:
    explicit TweenNode(TweenOwner owner) : owner_(std::move(owner)) {}
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Still has work to do: not killed, not finished, and every target alive.
    bool active() const { return !killed_ && !finished_ && targetsAlive(); }
    bool killed() const { return killed_; }
    bool finished() const { return finished_; }
    virtual void kill() { killed_ = true; }
    virtual bool targetsAlive() const { return owner_.alive(); }
    const TweenOwner& owner() const { return owner_; }

    // One step of its clock, as a top-level tween. Callbacks run inside and may do anything: start or
    // kill tweens, destroy objects, change scenes.
    virtual void advance(float dt) = 0;

    bool nested = false;    // played by a sequence; the service leaves it alone
    bool realTime = false;  // real seconds instead of game seconds
    std::function<void()> onComplete;

protected:
    // Marks the node finished, then runs the completion callback once if every target still lives.
    void finish();

private:
    TweenOwner owner_;
    bool killed_ = false;
    bool finished_ = false;
};

// A single value moving from where it is when the tween begins to a fixed end.
class Tweener final : public TweenNode {
public:
    // `begin` captures the start value; `apply` sets the value for an eased progress (0 is the start,
    // 1 the end; OutBack passes 1 on the way). A negative or NaN duration counts as 0.
    Tweener(TweenOwner owner, float duration, std::function<void()> begin, std::function<void(float)> apply);

    void advance(float dt) override;

    // Played by a sequence, which keeps the clock: begin once, seek within 0..duration, then complete.
    void beginPlay();
    void seek(float localSeconds);
    void complete();

    float duration() const { return duration_; }
    bool started() const { return started_; }

    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 repeats forever; ignored inside a sequence
    LoopType loopType = LoopType::Restart;

private:
    void applyRound(long long round, float progress);

    std::function<void()> begin_;
    std::function<void(float)> apply_;
    float duration_;
    float elapsed_ = 0.0f;  // within the current round
    long long round_ = 0;
    bool started_ = false;
};

// Tweens and callbacks laid out on one timeline, played once.
class SequenceNode final : public TweenNode {
public:
    explicit SequenceNode(TweenOwner owner) : TweenNode(std::move(owner)) {}

    // Building is refused once the sequence has taken its first step: its timeline is fixed by then.
    bool building() const { return !started_ && active(); }
    void append(std::shared_ptr<Tweener> tween);
    void join(std::shared_ptr<Tweener> tween);
    void appendInterval(float seconds);
    void appendCallback(std::function<void()> fn);

    void kill() override;
    bool targetsAlive() const override;
    void advance(float dt) override;
    float duration() const { return duration_; }

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Tweener> tween;  // a tween, or else the callback below
        std::function<void()> callback;
        bool begun = false;
        bool done = false;
    };
    void insert(Item item);

    std::vector<Item> items_;  // by start time, equal times in the order they were added
    float duration_ = 0.0f;
    float lastStart_ = 0.0f;  // where the last appended or joined tween starts: join goes there too
    float elapsed_ = 0.0f;
    bool started_ = false;
};

}  // namespace detail
}  // namespace eng
