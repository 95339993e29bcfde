#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class App;
namespace detail {
class TweenNode;
}

// Plays every tween of one app, once per frame in the LateFrame phase, after the routines. Created on
// first use (app.service<TweenService>(), which Tweens does for you).
//
// A tween made before the tween phase of a frame (in an update, a routine, or between frames) takes
// its first step in that frame; one made by a tween callback waits for the next frame. Game-time
// tweens stand still at time scale 0, real-time ones go on. Frames of no time step nothing.
class TweenService {
public:
    explicit TweenService(App& app);
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;
    ~TweenService();

    // Kills every tween and sequence made for `target` (the owner given when it was made) without
    // completing them. Returns how many were running.
    int killTweensOf(const void* target);

    // Tweens and sequences still playing (those inside a sequence are counted with it).
    std::size_t activeCount() const;

    void add(std::shared_ptr<detail::TweenNode> node);

private:
    void step();

    App& app_;
    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // the frame hook stops calling once we are gone
};

}  // namespace eng
