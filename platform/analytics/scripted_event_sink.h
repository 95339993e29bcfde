#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/analytics/analytics_event_sink.h"

namespace plat {

// A stand-in for the server's events table, for tests: it keeps each event id once, in the order
// first stored, and answers each batch as scripted. Safe to read from the test's thread while the
// uploader's worker calls it.
class ScriptedEventSink final : public AnalyticsEventSink {
public:
    struct Cue {
        enum class Kind {
            Store,          // stores and confirms
            Unreachable,    // stores nothing
            NotReady,       // stores nothing: not signed in yet
            StoreThenLose,  // stores, but the answer is lost on the way back (Unreachable)
            StoreThenKill,  // stores, then the process is killed (SIGKILL) before the answer
        };
        Kind kind = Kind::Store;
        std::chrono::milliseconds delay{0};  // before answering; cancel() cuts it short (Unreachable)
    };

    ScriptedEventSink() = default;
    // Keeps the stored events in `serverFile` too (one outbox line each), and reads back what an
    // earlier process stored there: the server outlives a killed game.
    explicit ScriptedEventSink(std::filesystem::path serverFile);

    // Cues serve one batch each, in order; once they are used up every batch gets `standing`.
    void push(Cue cue);
    void setStanding(Cue cue);

    SinkAnswer store(const std::vector<OutboxEvent>& batch) override;
    void cancel() override;

    struct Call {
        std::chrono::steady_clock::time_point at;
        std::size_t events = 0;
    };
    std::vector<OutboxEvent> stored() const;
    std::vector<Call> calls() const;
    // Events received again after they were stored.
    long long duplicates() const;
    // Waits (real time, up to `limit`) until `count` events are stored.
    bool waitForStored(std::size_t count, std::chrono::milliseconds limit) const;

private:
    void keep(const OutboxEvent& event);  // with mutex_ held

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::filesystem::path serverFile_;
    std::deque<Cue> cues_;
    Cue standing_;
    std::vector<OutboxEvent> stored_;
    std::set<std::string> ids_;
    std::vector<Call> calls_;
    long long duplicates_ = 0;
    bool cancelled_ = false;
};

}  // namespace plat
