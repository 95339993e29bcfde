/*
 * Implements the handles through which game code steers tweens and sequences. Each call locks a
 * weak pointer and touches the node only if it still exists, and setters return the handle either
 * way so that a chain never breaks. Adding to a timeline also requires that the sequence has not
 * taken its first step.
 */
#include "engine/tween/tween.h"

#include <cassert>

namespace eng {

bool Tween::isActive() const {
    auto n = node_.lock();
    return n && n->active();
}

void Tween::kill() {
    if (auto n = node_.lock()) n->kill();
}

Tween& Tween::setEase(Ease ease) {
    if (auto n = node_.lock()) n->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto n = node_.lock()) {
        assert((count == -1 || count >= 1) && "setLoops takes a round count of 1 or more, or -1 for endless");
        // With asserts compiled out, 0 becomes one round and any negative count, such as -3,
        // becomes endless.
        n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto n = node_.lock()) n->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::setRealTime(bool on) {
    if (auto n = node_.lock()) n->realTime = on;
    return *this;
}

bool Sequence::isActive() const {
    auto n = node_.lock();
    return n && n->active();
}

void Sequence::kill() {
    if (auto n = node_.lock()) n->kill();
}

std::shared_ptr<detail::SequenceNode> Sequence::building() const {
    auto n = node_.lock();
    if (!n || !n->building()) return nullptr;
    return n;
}

namespace {
// The tween to hand to a sequence: alive, not begun on its own, and not already in a sequence.
std::shared_ptr<detail::Tweener> takeable(const std::weak_ptr<detail::Tweener>& w) {
    auto t = w.lock();
    if (!t || !t->active()) return nullptr;
    assert(!t->nested && !t->started() && "a tween can join one sequence, in the frame it was made");
    // Repeats the assert's test for builds without asserts: a refused tween stays as it was and
    // the sequence gains no item.
    if (t->nested || t->started()) return nullptr;
    return t;
}
}  // namespace

Sequence& Sequence::append(const Tween& tween) {
    auto s = building();
    if (!s) return *this;
    if (auto t = takeable(tween.node_)) {
        // Set before the move empties `t`. The service skips nested nodes and drops them after its
        // step, which leaves the sequence as owner.
        t->nested = true;
        s->append(std::move(t));
    }
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    auto s = building();
    if (!s) return *this;
    if (auto t = takeable(tween.node_)) {
        t->nested = true;
        s->join(std::move(t));
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = building()) s->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (auto s = building()) s->appendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::startWith(const std::function<void()>& fn) {
    if (auto s = building(); s && fn) fn();
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
    // Uses the node directly instead of building(), so the callback can still be replaced while
    // the sequence plays.
    if (auto n = node_.lock()) n->onComplete = std::move(fn);
    return *this;
}

Sequence& Sequence::setRealTime(bool on) {
    if (auto n = node_.lock()) n->realTime = on;
    return *this;
}

}  // namespace eng
