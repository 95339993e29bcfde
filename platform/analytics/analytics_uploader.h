#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_event_sink.h"

namespace plat {

// Sends the analytics events of `analytics.jsonl` to a sink, the file serving as the outbox: the
// lines past the point the server confirmed go out in batches, in the order written, on a worker
// thread of its own, so no frame ever waits on the server.
//
// How far the server confirmed is kept beside the outbox (`analytics.confirmed`: the byte offset
// after the last confirmed line and that line's event id), replaced whole at each confirmation, so a
// game killed at any moment finds it intact at its next start and sends what followed. A batch whose
// answer was lost is sent again; the server keeps each event id once, so nothing is stored twice.
//
// Nothing is sent more often than once per `batchInterval`, nor more than `maxBatchEvents` events at
// a time. While the sink cannot reach the server the worker backs off (`firstRetry`, doubling up to
// `longestRetry`) and the lines wait in the file. The file is trimmed only when it grows past
// `maxOutboxBytes`: first the lines the server confirmed; if the unsent ones alone pass it, the
// oldest of them are dropped, counted and logged, until it is back at three quarters of the limit.
//
// Lines without an event id (written by older builds) or that do not read are passed over, never
// sent. A data folder that first meets a sink starts its outbox at the end of what the file holds:
// events recorded before the services had a server were never meant for it.
class AnalyticsUploader {
public:
    struct Limits {
        std::size_t maxBatchEvents = 250;
        std::chrono::milliseconds batchInterval{1000};
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds longestRetry{60000};
        std::uintmax_t maxOutboxBytes = std::uintmax_t(8) << 20;
    };

    // What one attempt did.
    enum class Step {
        Idle,         // nothing past the confirmed point
        PassedOver,   // only lines that cannot be sent were read; the confirmed point moved past them
        Stored,       // a batch was confirmed
        NotReady,     // the sink could not send yet
        Unreachable,  // the server did not confirm
    };

    // Reads (or, the first time, creates) the confirmed point of `outbox` at once, before the game
    // writes its first line of the run.
    AnalyticsUploader(std::filesystem::path outbox, std::shared_ptr<AnalyticsEventSink> sink, Limits limits);
    AnalyticsUploader(std::filesystem::path outbox, std::shared_ptr<AnalyticsEventSink> sink)
        : AnalyticsUploader(std::move(outbox), std::move(sink), Limits{}) {}
    ~AnalyticsUploader();  // stop()
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Starts the worker. Without it, pump() is the whole uploader (tests step it by hand).
    void start();
    // Asks the sink to give up the call in progress and waits for the worker to end. What was not
    // confirmed stays in the outbox for the next run.
    void stop();
    // New lines were written: an idle worker looks at them (the interval between batches holds).
    void wake();
    // Held by the writer while it appends and by the uploader while it rewrites the file: a line
    // appended during a trim would otherwise go into the file being replaced.
    std::mutex& fileMutex() { return fileMutex_; }

    // One attempt: reads the next batch, sends it, moves the confirmed point, trims the outbox when
    // it is past its limit. On the worker's thread once started.
    Step pump();

    // The wait after `failures` unanswered attempts in a row (1: the first retry).
    std::chrono::milliseconds retryDelay(int failures) const;

    const std::filesystem::path& outbox() const { return outbox_; }
    static std::filesystem::path confirmedPathOf(const std::filesystem::path& outbox);

    // Counters of this run, readable from any thread.
    long long storedEvents() const { return storedEvents_; }
    long long storedBatches() const { return storedBatches_; }
    long long droppedUnsent() const { return droppedUnsent_; }
    long long passedOverLines() const { return passedOver_; }
    std::uintmax_t confirmedOffset() const { return confirmed_; }

private:
    struct Batch {
        std::vector<OutboxEvent> events;
        std::uintmax_t end = 0;  // offset after the last line read
        std::string lastId;      // id of the line that ends at `end`, when it has one
        long long passedOver = 0;
    };
    void loadConfirmed();
    bool saveConfirmed();
    Batch readBatch() const;
    void trimIfNeeded();
    void run();

    const std::filesystem::path outbox_;
    const std::filesystem::path confirmedFile_;
    const std::shared_ptr<AnalyticsEventSink> sink_;
    const Limits limits_;

    std::mutex fileMutex_;
    std::atomic<std::uintmax_t> confirmed_{0};
    std::string confirmedId_;  // worker only
    std::atomic<long long> storedEvents_{0};
    std::atomic<long long> storedBatches_{0};
    std::atomic<long long> droppedUnsent_{0};
    std::atomic<long long> passedOver_{0};
    bool confirmedWriteFailing_ = false;                // worker only
    bool unreachable_ = false;                          // worker only: the last attempt was not confirmed
    std::chrono::steady_clock::time_point lastCall_{};  // worker only: the last call of the sink

    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace plat
