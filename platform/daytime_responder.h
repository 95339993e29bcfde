#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/cancel_token.h"

namespace platform {

// A Daytime server (TCP) on the loopback address only, answering each connection with one line in
// the NIST format for the time of `clock`, then closing it. It stands in for the public time servers
// in tests and in runs on a machine without a network; nothing outside this machine can reach it.
class DaytimeResponder {
public:
    using Clock = std::function<std::chrono::sys_seconds()>;

    // Without a clock it answers the system's UTC time.
    explicit DaytimeResponder(Clock clock = {});
    DaytimeResponder(const DaytimeResponder&) = delete;
    DaytimeResponder& operator=(const DaytimeResponder&) = delete;
    ~DaytimeResponder();  // stops and joins

    // Listens on 127.0.0.1:`port` (0: a free port the system picks) and serves on a thread of its
    // own. False, with the cause in `error`, when the port cannot be had or it already runs.
    bool start(std::uint16_t port, std::string* error = nullptr);
    // Ends the serving thread within milliseconds; connections waiting in the queue are dropped.
    void stop();

    bool running() const { return thread_.joinable(); }
    std::uint16_t port() const { return port_; }
    // Connections answered so far.
    long long served() const { return served_.load(std::memory_order_acquire); }

    // The NIST form of `t`: a line break, the modified Julian day, the date as yy-mm-dd, the time,
    // then the fields a client ignores (summer time, leap second, health, advance, the station's mark).
    static std::string NistLine(std::chrono::sys_seconds t);

private:
    void serve(int listenFd, const eng::CancelToken& stop);

    Clock clock_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::unique_ptr<eng::CancelToken> stop_;
    std::thread thread_;
    std::atomic<long long> served_{0};
};

}  // namespace platform
