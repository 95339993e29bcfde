#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/cancel_token.h"
#include "engine/net/tcp_client.h"
#include "game/services/time_server.h"
#include "platform/daytime_responder.h"

namespace time_test {

using namespace std::chrono_literals;

// A time service played from a script, on the worker's thread: each connection takes the next
// answer; with none left it blocks until more are given or the worker is stopped. Pauses are counted
// on a clock of its own instead of being waited, so a minute of back-off costs nothing.
class ScriptedDaytime {
public:
    static eng::FetchResult answer(std::string text) { return {eng::FetchError::None, std::move(text), {}}; }
    static eng::FetchResult failure(eng::FetchError e = eng::FetchError::Refused) {
        return {e, {}, "127.0.0.1:13: scripted failure"};
    }
    // A NIST answer for `t`.
    static eng::FetchResult time(UtcTime t) { return answer(platform::DaytimeResponder::NistLine(t)); }

    void push(eng::FetchResult r) {
        std::lock_guard lock(mutex_);
        script_.push_back(std::move(r));
        changed_.notify_all();
    }

    void install(TimeServer& ts) {
        ts.transport = [this](std::string_view host, std::uint16_t port, const eng::FetchOptions& options,
                              const eng::CancelToken* stop) {
            std::unique_lock lock(mutex_);
            asked_.push_back(std::string(host) + ":" + std::to_string(port));
            connectedAt_.push_back(now_);
            options_ = options;
            changed_.notify_all();
            while (script_.empty()) {
                if (stop && stop->cancelled()) {
                    parked_ = false;
                    return eng::FetchResult{eng::FetchError::Cancelled, {}, "cancelled"};
                }
                parked_ = true;
                changed_.notify_all();
                changed_.wait_for(lock, 5ms);
            }
            parked_ = false;
            eng::FetchResult r = std::move(script_.front());
            script_.pop_front();
            return r;
        };
        ts.pause = [this](std::chrono::milliseconds d, const eng::CancelToken& stop) {
            std::lock_guard lock(mutex_);
            pauses_.push_back(d);
            now_ += d;
            return stop.cancelled();
        };
    }

    // Waits (at most 5 s) until the worker has opened `n` connections and waits in the last one for
    // an answer the script does not have yet: everything it did before is done and visible.
    bool waitForConnections(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return asked_.size() >= n && parked_; });
    }

    std::vector<std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    std::vector<std::chrono::milliseconds> pauses() const {
        std::lock_guard lock(mutex_);
        return pauses_;
    }
    std::vector<std::chrono::milliseconds> connectedAt() const {
        std::lock_guard lock(mutex_);
        return connectedAt_;
    }
    eng::FetchOptions options() const {
        std::lock_guard lock(mutex_);
        return options_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<eng::FetchResult> script_;
    std::vector<std::string> asked_;
    std::vector<std::chrono::milliseconds> pauses_;
    std::vector<std::chrono::milliseconds> connectedAt_;
    std::chrono::milliseconds now_{0};
    bool parked_ = false;
    eng::FetchOptions options_;
};

}  // namespace time_test
