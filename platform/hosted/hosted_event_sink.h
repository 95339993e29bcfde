#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/analytics_event_sink.h"
#include "platform/hosted/pg_connection.h"

namespace plat {

namespace hosted {
struct Session;
}

// The hosted services' side of the analytics outbox: each batch goes to the server's store_events
// with the device's session, which stores it under the signed-in user, each event id once. Called on
// the uploader's worker only; the connection is that worker's own (opened when first needed, again
// after it was lost), so a slow batch never holds up a sign-in or a document read.
//
// Before sign-in, or while the session is refused (expired: the next start signs in again), a batch
// is not sent (NotReady). Events of another user than the signed-in one (the device's account
// changed) cannot be vouched for by this session: they are left out of the batch, counted and logged.
class HostedEventSink final : public AnalyticsEventSink {
public:
    HostedEventSink(std::string url, pg::Limits limits, std::shared_ptr<hosted::Session> session);
    ~HostedEventSink() override;

    SinkAnswer store(const std::vector<OutboxEvent>& batch) override;
    void cancel() override { stop_ = true; }

    long long leftOut() const { return leftOut_; }

    // The batch as store_events takes it (JSON), for tests and the benchmark.
    static std::string batchJson(const std::vector<OutboxEvent>& batch);

private:
    const std::string url_;
    const std::string shownUrl_;
    const pg::Limits limits_;
    const std::shared_ptr<hosted::Session> session_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<pg::Connection> conn_;  // worker only
    std::atomic<long long> leftOut_{0};
};

}  // namespace plat
