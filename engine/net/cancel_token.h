#pragma once
#include <atomic>
#include <chrono>

namespace eng {

// Lets one thread stop another's blocking network call or wait promptly. cancel() sets a flag and
// makes a file descriptor readable, so a poll() that includes waitHandle() wakes at once instead of
// running out its time-out. Once cancelled a token stays cancelled; use a new one for new work.
// cancel(), cancelled() and waitFor() may be called from any thread.
class CancelToken {
public:
    CancelToken();
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;
    ~CancelToken();

    void cancel();
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // Readable once cancelled; -1 when the system refused a descriptor, and then waiters fall back
    // to short sleeps that look at the flag (still prompt, just not instant).
    int waitHandle() const { return fd_; }

    // Sleeps for `duration` or until cancelled, whichever comes first. True when cancelled.
    bool waitFor(std::chrono::milliseconds duration) const;

private:
    std::atomic<bool> cancelled_{false};
    int fd_ = -1;
};

}  // namespace eng
