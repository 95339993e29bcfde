#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace eng {
class App;
}

namespace platform {

// The device's own clock, in whole seconds of UTC. The network-time worker reads it from its thread,
// so every implementation answers from any thread.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual std::chrono::sys_seconds now() const = 0;
};

class SystemDeviceClock final : public DeviceClock {
public:
    std::chrono::sys_seconds now() const override {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }
};

// A clock that stands still until it is set or moved: tests put the device wherever they need it.
class ManualDeviceClock final : public DeviceClock {
public:
    explicit ManualDeviceClock(std::chrono::sys_seconds start = {}) : seconds_(start.time_since_epoch().count()) {}
    std::chrono::sys_seconds now() const override {
        return std::chrono::sys_seconds{std::chrono::seconds{seconds_.load(std::memory_order_acquire)}};
    }
    void set(std::chrono::sys_seconds t) { seconds_.store(t.time_since_epoch().count(), std::memory_order_release); }
    void advance(std::chrono::seconds d) { seconds_.fetch_add(d.count(), std::memory_order_acq_rel); }

private:
    std::atomic<std::int64_t> seconds_;
};

// The clock installed in `app` as its DeviceClock service; the system's clock is installed on first
// use when there is none. The network-time worker keeps the clock it was given at its start, so a
// replacement goes in before the first frame.
DeviceClock& deviceClock(eng::App& app);

}  // namespace platform
