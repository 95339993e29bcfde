#include "engine/tween/tween_service.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/tween/tween_node.h"

namespace eng {

TweenService::TweenService(App& app) : app_(app) {
    app.onPhase(Phase::LateFrame, [this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired()) step();
    });
}

TweenService::~TweenService() = default;

void TweenService::add(std::shared_ptr<detail::TweenNode> node) {
    if (node) tweens_.push_back(std::move(node));
}

int TweenService::killTweensOf(const void* target) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->nested && t->active() && t->owner().key() == target) {
            t->kill();
            ++n;
        }
    return n;
}

std::size_t TweenService::activeCount() const {
    return std::size_t(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->nested && t->active(); }));
}

void TweenService::step() {
    const Time& time = app_.time();
    const float game = time.deltaTime;
    const float real = time.unscaledDeltaTime;
    // Tweens made by callbacks during this loop land behind `count` and wait for the next frame. Each
    // node is held by a local copy, so a callback that kills or adds tweens cannot pull it away.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (node->nested || !node->active()) continue;
        const float dt = node->realTime ? real : game;
        if (dt > 0.0f) node->advance(dt);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->nested || !t->active(); });
}

}  // namespace eng
