#pragma once
#include <string>
#include <vector>

#include "platform/analytics/analytics.h"

// Where the analytics events of the outbox go: the hosted services implement it, tests script it
// (ScriptedEventSink). With the local services there is none, and the events stay in the file.
namespace plat {

// One event as the outbox holds it: the id it was given once, when it was reported, and what was
// reported.
struct OutboxEvent {
    std::string id;  // 32 lowercase hexadecimal digits (128 random bits)
    std::string name;
    std::string userId;
    std::vector<AnalyticsParam> params;
    bool operator==(const OutboxEvent&) const = default;
};

struct SinkAnswer {
    enum class Kind {
        Stored,       // every event of the batch is held by the server now (some perhaps from before)
        NotReady,     // nothing sent: the sink cannot send yet (no session), ask again soon
        Unreachable,  // the server did not confirm (down, timed out, refused): back off, send again
    };
    Kind kind = Kind::Stored;
    std::string message;  // for the log when not stored; never a secret

    static SinkAnswer stored() { return {}; }
    static SinkAnswer notReady(std::string why = {}) { return {Kind::NotReady, std::move(why)}; }
    static SinkAnswer unreachable(std::string why) { return {Kind::Unreachable, std::move(why)}; }
};

class AnalyticsEventSink {
public:
    virtual ~AnalyticsEventSink() = default;

    // Stores a batch, in order, on the uploader's worker thread; blocks until the server answered or
    // the sink's own time-outs gave up. The server keeps each event id once: a batch sent again after
    // an answer that was lost stores nothing twice, and answers Stored.
    virtual SinkAnswer store(const std::vector<OutboxEvent>& batch) = 0;
    // From another thread, as the game ends: a store() in progress gives up soon (Unreachable), and
    // so does every later one.
    virtual void cancel() {}
};

}  // namespace plat
