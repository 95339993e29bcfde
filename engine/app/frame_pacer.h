#pragma once
#include <chrono>

namespace eng {

// Paces a loop to a fixed rate against deadlines on a steady clock, so frames come at the rate on
// average however the waits round: each deadline is one period after the one before, not after the
// moment the wait ended. A loop that falls more than a period behind (a stall, a dragged window)
// starts counting again from where it stands instead of running short frames to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(double framesPerSecond, Clock::time_point start)
        : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
          deadline_(start + period_) {}

    // The end of the frame in progress: wait until then, then call next().
    Clock::time_point deadline() const { return deadline_; }

    // The wait is over (or was not needed) at `now`: moves on to the following frame's deadline.
    void next(Clock::time_point now) {
        deadline_ += period_;
        if (now > deadline_) deadline_ = now + period_;
    }

    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point deadline_;
};

}  // namespace eng
