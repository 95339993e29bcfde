#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng::detail {

namespace {
// destroy() only marks an object; its children are not marked themselves, so look up the tree.
bool goingAway(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->destroyPending() || o->destroyed()) return true;
    return false;
}
}  // namespace

TweenOwner::TweenOwner(Component& c) : component_(c.handleAs<Component>()), key_(&c), isComponent_(true) {}

TweenOwner::TweenOwner(GameObject& o) : object_(o.handle()), key_(&o) {}

bool TweenOwner::alive() const {
    if (isComponent_) {
        const Component* c = component_.get();
        return c && !c->destroyed() && !goingAway(&c->gameObject());
    }
    const GameObject* o = object_.get();
    return o && !goingAway(o);
}

void TweenNode::finish() {
    finished_ = true;
    if (!onComplete || !targetsAlive()) return;
    // Moved out first: the callback may set a new one through a handle, or end the node's life.
    auto fn = std::move(onComplete);
    onComplete = nullptr;
    fn();
}

Tweener::Tweener(TweenOwner owner, float duration, std::function<void()> begin, std::function<void(float)> apply)
    : TweenNode(std::move(owner)),
      begin_(std::move(begin)),
      apply_(std::move(apply)),
      duration_(duration > 0.0f ? duration : 0.0f) {}

void Tweener::applyRound(long long round, float progress) {
    const bool backwards = loopType == LoopType::Yoyo && (round % 2) != 0;
    apply_(evaluateEase(ease, backwards ? 1.0f - progress : progress));
}

void Tweener::beginPlay() {
    if (started_) return;
    started_ = true;
    if (begin_) begin_();
}

void Tweener::seek(float localSeconds) {
    if (!active()) return;
    applyRound(0, duration_ > 0.0f ? localSeconds / duration_ : 1.0f);
}

void Tweener::complete() {
    if (!active()) return;
    applyRound(0, 1.0f);
    if (active()) finish();
}

void Tweener::advance(float dt) {
    if (!started_) {
        beginPlay();
        if (!active()) return;
    }
    const bool forever = loops < 0;
    const long long rounds = forever ? 0 : std::max(1, loops);
    if (duration_ <= 0.0f) {
        // No length: each step plays one whole round, so an endless one cannot spin within a frame.
        const bool last = !forever && round_ + 1 >= rounds;
        applyRound(round_, 1.0f);
        if (!active()) return;
        if (last) finish();
        else round_ = forever ? (round_ + 1) % 2 : round_ + 1;
        return;
    }
    elapsed_ += dt;
    if (!std::isfinite(elapsed_)) {  // an endless frame: a finite tween is done, an endless one restarts
        if (!forever) {
            applyRound(rounds - 1, 1.0f);
            if (active()) finish();
            return;
        }
        elapsed_ = 0.0f;
    }
    if (elapsed_ < duration_) {
        applyRound(round_, elapsed_ / duration_);
        return;
    }
    // One or more rounds ended in this step; the time beyond them is carried into the next round.
    const float rest = std::fmod(elapsed_, duration_);
    const double whole = std::round((double(elapsed_) - rest) / duration_);
    if (!forever && double(round_) + whole >= double(rounds)) {
        applyRound(rounds - 1, 1.0f);
        if (active()) finish();
        return;
    }
    // Only the parity of an endless round matters (yoyo direction), which keeps the counter small.
    round_ =
        forever ? (round_ + static_cast<long long>(std::fmod(whole, 2.0))) % 2 : round_ + static_cast<long long>(whole);
    elapsed_ = rest;
    applyRound(round_, elapsed_ / duration_);
}

void SequenceNode::insert(Item item) {
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), item.at, [](float at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
}

void SequenceNode::append(std::shared_ptr<Tweener> tween) {
    lastStart_ = duration_;
    duration_ += tween->duration();
    insert(Item{lastStart_, std::move(tween), {}});
}

void SequenceNode::join(std::shared_ptr<Tweener> tween) {
    duration_ = std::max(duration_, lastStart_ + tween->duration());
    insert(Item{lastStart_, std::move(tween), {}});
}

void SequenceNode::appendInterval(float seconds) {
    lastStart_ = duration_;
    if (seconds > 0.0f) duration_ += seconds;
}

void SequenceNode::appendCallback(std::function<void()> fn) {
    lastStart_ = duration_;
    insert(Item{duration_, {}, std::move(fn)});
}

void SequenceNode::kill() {
    TweenNode::kill();
    for (auto& i : items_)
        if (i.tween) i.tween->kill();
}

bool SequenceNode::targetsAlive() const {
    if (!owner().alive()) return false;
    // A member whose target went away takes the whole sequence with it: the callbacks that follow
    // were written for that target and would act on a dead object.
    for (const auto& i : items_)
        if (i.tween && !i.tween->killed() && !i.tween->owner().alive()) return false;
    return true;
}

void SequenceNode::advance(float dt) {
    started_ = true;
    elapsed_ = std::min(elapsed_ + dt, duration_);
    // By index: items_ cannot grow once started, but a callback may kill us or destroy a target.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (!active()) return;
        Item& item = items_[k];
        if (item.done || elapsed_ < item.at) continue;
        if (!item.tween) {
            item.done = true;
            if (item.callback) item.callback();
            continue;
        }
        Tweener& t = *item.tween;
        if (t.killed()) {  // killed through its own handle: it stops, the sequence goes on
            item.done = true;
            continue;
        }
        if (!item.begun) {
            item.begun = true;
            t.beginPlay();
            if (!active()) return;
        }
        const float local = elapsed_ - item.at;
        if (local >= t.duration()) {
            item.done = true;
            t.complete();
        } else {
            t.seek(local);
        }
    }
    if (active() && elapsed_ >= duration_) finish();
}

}  // namespace eng::detail
