#include "platform/hosted/hosted_event_sink.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "platform/hosted/hosted_services.h"

namespace plat {

namespace {

// The server's JSON cannot hold U+0000; the game never writes one, and a line that somehow has one
// must not hold up every event after it.
std::string withoutNul(const std::string& s) {
    if (s.find('\0') == std::string::npos) return s;
    std::string out;
    for (char c : s) c == '\0' ? out += "\xEF\xBF\xBD" : out += c;
    return out;
}

}  // namespace

HostedEventSink::HostedEventSink(std::string url, pg::Limits limits, std::shared_ptr<hosted::Session> session)
    : url_(std::move(url)), shownUrl_(pg::redactUrl(url_)), limits_(limits), session_(std::move(session)) {}

HostedEventSink::~HostedEventSink() = default;

std::string HostedEventSink::batchJson(const std::vector<OutboxEvent>& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const OutboxEvent& e : batch) {
        nlohmann::json params = nlohmann::json::array();
        for (const AnalyticsParam& p : e.params) {
            if (const auto* text = std::get_if<std::string>(&p.value))
                params.push_back({withoutNul(p.name), "text", withoutNul(*text)});
            else params.push_back({withoutNul(p.name), "int", std::get<std::int64_t>(p.value)});
        }
        events.push_back({{"id", e.id}, {"name", withoutNul(e.name)}, {"params", std::move(params)}});
    }
    return events.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SinkAnswer HostedEventSink::store(const std::vector<OutboxEvent>& batch) {
    std::optional<std::string> secret;
    std::string uid;
    {
        std::lock_guard lock(session_->mutex);
        if (session_->user) {
            secret = session_->secret;
            uid = session_->user->uid;
        }
    }
    if (!secret) return SinkAnswer::notReady("not signed in");
    std::vector<OutboxEvent> own;
    own.reserve(batch.size());
    for (const OutboxEvent& e : batch)
        if (e.userId == uid) own.push_back(e);
    if (own.size() != batch.size()) {
        const long long n = (long long)(batch.size() - own.size());
        leftOut_ += n;
        eng::log::warn("analytics", "{} events of another user than the signed-in one were not sent", n);
        if (own.empty()) return SinkAnswer::stored();
    }
    if (stop_) return SinkAnswer::unreachable("the game is ending");
    if (!conn_ || !conn_->healthy()) {
        conn_.reset();
        std::string error;
        conn_ = pg::Connection::open(url_, limits_, error, &stop_);
        if (!conn_) return SinkAnswer::unreachable(error);
    }
    const pg::Reply r = conn_->call("SELECT vellumcairn.store_events($1, $2::jsonb)", {*secret, batchJson(own)});
    if (r.ok) return SinkAnswer::stored();
    if (r.connectionLost) conn_.reset();
    // A session the server no longer takes: nothing to do until the player signs in again.
    if (r.sqlstate == "VC401") return SinkAnswer::notReady("the session is no longer valid");
    return SinkAnswer::unreachable(r.message.empty() ? "no answer from " + shownUrl_ : r.message);
}

}  // namespace plat
