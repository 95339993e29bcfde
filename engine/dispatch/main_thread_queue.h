#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Completions from other threads reach game state only through here: post() from any thread,
// drain() once per frame on the main thread, before any hook runs.
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Runs everything posted so far. Work posted by a running completion waits for the next frame.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
