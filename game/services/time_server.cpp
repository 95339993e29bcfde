/*
 * Polls Daytime servers on a worker thread and publishes each plausible answer to its readers.
 * start settles the server list and the clock, then launches PollLoop, which fetches, parses and
 * checks an answer and either publishes it or counts a failure, then pauses. The time, the failure
 * count and the server index are atomics; the text and the callback share mutex_. servers_ and
 * clock_ are written before the thread starts, so it reads them without a lock.
 */
#include "game/services/time_server.h"

#include <algorithm>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/net/cancel_token.h"
#include "engine/store/key_value_store.h"
#include "game/data/debug_log.h"
#include "platform/device_clock.h"

namespace {

using namespace std::chrono;

// __DATE__ is "Mmm dd yyyy", the day blank-padded.
UtcTime parseCompilerDate(std::string_view d) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Three letters per month: "Mar" is found at 6, and 6 / 3 + 1 gives month 3.
    const auto m = kMonths.find(d.substr(0, 3));
    // Characters that are not digits are skipped, so the blank-padded day " 5" reads as 5.
    auto number = [&](std::size_t from, std::size_t to) {
        int v = 0;
        for (std::size_t i = from; i < to; ++i)
            if (d[i] >= '0' && d[i] <= '9') v = v * 10 + (d[i] - '0');
        return v;
    };
    // An unreadable date falls back to an early one: BuildDate feeds the lower bound for answers,
    // and a bound too early refuses no true time.
    if (d.size() != 11 || m == std::string_view::npos) return sys_days{year{2001} / January / 1};
    const year_month_day ymd{year{number(7, 11)}, month{unsigned(m / 3 + 1)}, day{unsigned(number(4, 6))}};
    return ymd.ok() ? UtcTime{sys_days{ymd}} : UtcTime{sys_days{year{2001} / January / 1}};
}

}  // namespace

UtcTime BuildDate() {
    static const UtcTime date = parseCompilerDate(__DATE__);
    return date;
}

const std::vector<std::string>& TimeServer::DefaultServers() {
    static const std::vector<std::string> list = {
        "time-a-g.nist.gov",    "time-b-g.nist.gov",     "time-c-g.nist.gov",   "time-d-g.nist.gov",
        "time-e-g.nist.gov",    "time-a-wwv.nist.gov",   "time-b-wwv.nist.gov", "time-c-wwv.nist.gov",
        "time-d-wwv.nist.gov",  "time-e-wwv.nist.gov",   "time-a-b.nist.gov",   "time-b-b.nist.gov",
        "time-c-b.nist.gov",    "time-d-b.nist.gov",     "time-e-b.nist.gov",   "time.nist.gov",
        "utcnist.colorado.edu", "utcnist2.colorado.edu",
    };
    return list;
}

TimeServer::TimeServer() : serverTime_(kMinDateTime.time_since_epoch().count()) {}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
TimeServer::~TimeServer() { StopWorker(); }

std::string TimeServer::timestamp() const {
    std::lock_guard lock(mutex_);
    return timestamp_;
}

void TimeServer::SetOnTimeUpdated(Callback callback) {
    std::lock_guard lock(mutex_);
    onTimeUpdated_ = std::move(callback);
}

void TimeServer::SetServerTime(UtcTime t) { publish(t); }

void TimeServer::publish(UtcTime t) {
    // Readers may see the new time a moment before its text: both are whole, and nothing pairs them.
    serverTime_.store(t.time_since_epoch().count(), std::memory_order_release);
    // Copied under the lock but called after it is released, so the callback may itself call
    // timestamp() or SetOnTimeUpdated without deadlock. A callback replaced at that moment can
    // still be called once more.
    Callback callback;
    {
        std::lock_guard lock(mutex_);
        timestamp_ = TimestampText(t);
        callback = onTimeUpdated_;
    }
    networkCount_.store(0, std::memory_order_release);
    if (callback) callback(t);
}

void TimeServer::start() {
    if (developmentEditor && disconnectTest) DebugLog::Log("TimeServer : 타임서버 끊김테스트 체크박스 ON");
    // The list and the clock must be settled before StartWorker, as the worker uses both from its
    // first poll.
    chooseServers();
    clock_ = &platform::deviceClock(app());
    started_ = true;
    StartWorker();
}

void TimeServer::onEnable() {
    // A component enabled again after its start polls again; start() itself runs only once.
    if (started_) StartWorker();
}

void TimeServer::onDisable() { StopWorker(); }

void TimeServer::chooseServers() {
    // The first source that yields an entry wins whole; lists are never merged. The settings store
    // is asked even without a config, the public servers only with one.
    servers_ = settings.servers;
    const auto* config = app().findService<TimeServerConfig>();
    if (servers_.empty() && config) servers_ = config->servers;
    if (servers_.empty()) {
        if (const auto* store = app().findService<eng::KeyValueStore>(); store && store->has(kServersKey)) {
            std::vector<std::string> rejected;
            servers_ = ParseDaytimeHostList(store->getString(kServersKey), &rejected);
            for (const auto& r : rejected)
                eng::log::warn("time", "'{}' in the setting {} is no HOST[:PORT]: left out", r, kServersKey);
        }
    }
    if (servers_.empty() && config && config->usePublicServers)
        for (const auto& host : DefaultServers()) servers_.push_back({host, kDaytimePort});
    if (servers_.empty() && eng::log::firstTime("TimeServer.none"))
        eng::log::info("time", "no time servers configured: the network time stays unknown");
}

void TimeServer::StartWorker() {
    // A worker already held is left alone, so repeated calls never create a second thread.
    if (worker_.joinable() || servers_.empty()) return;
    if (!transport) transport = &eng::TcpClient::fetch;
    if (!pause) pause = [](milliseconds d, const eng::CancelToken& stop) { return stop.waitFor(d); };
    // Each run gets a fresh token, since StopWorker leaves the previous one cancelled.
    stop_ = std::make_unique<eng::CancelToken>();
    worker_ = std::thread([this, token = stop_.get()] { PollLoop(*token); });
}

void TimeServer::StopWorker() {
    // The order matters: cancelling wakes the worker, joining waits until it has left PollLoop,
    // and only then may the token it refers to be destroyed. Must not be called on the worker, for
    // instance from the time callback, because a thread cannot join itself.
    if (stop_) stop_->cancel();
    if (worker_.joinable()) worker_.join();
    stop_.reset();
}

milliseconds TimeServer::FailurePause(const TimeServerSettings& s, int failures, std::size_t serverCount) {
    milliseconds wait = s.failurePause;
    // With three servers and the default settings, failures 1 and 2 wait 4 s, failure 3 waits 8 s,
    // 4 and 5 wait 4 s again, 6 waits 16 s, 9 waits 32 s, and 12 reaches 64 s, cut to 60 s.
    if (serverCount > 0 && failures > 0 && std::size_t(failures) % serverCount == 0) {
        // Every server has just failed once more: doubling per whole round, up to the longest pause.
        const std::size_t rounds = std::size_t(failures) / serverCount;
        // Stopping at the longest pause also keeps a long outage from doubling the value until it
        // overflows.
        for (std::size_t i = 0; i < rounds && wait < s.longestPause; ++i) wait *= 2;
    }
    // If longestPause is set below failurePause, failurePause is the limit.
    return std::min(wait, std::max(s.longestPause, s.failurePause));
}

std::string TimeServer::implausible(UtcTime t) const {
    const std::string cannot = "the answer's time " + FormatDateText(t) + " cannot be the present time";
    if (!IsKnownTime(t) || t < settings.earliest) return cannot;
    // Either witness is enough: a device clock set far back must not refuse a true answer that
    // follows the last one, and before any answer the device clock alone decides.
    if (t <= clock_->now() + settings.latestAhead) return {};
    if (lastAccepted_) {
        // Elapsed time comes from the steady clock, so changing the device clock does not shift
        // this limit.
        const auto since = duration_cast<seconds>(steady_clock::now() - lastAcceptedAt_);
        if (t <= *lastAccepted_ + since + settings.latestAhead) return {};
    }
    return cannot + " (more than a day ahead of the device clock and the last network time)";
}

// The worker. It alone writes the shared fields; each is replaced whole.
void TimeServer::PollLoop(const eng::CancelToken& stop) {
    const int count = int(servers_.size());
    while (!stop.cancelled()) {
        // A failure count above zero means the last poll failed. With 18 servers, a failure at
        // index 17 leads to index 0.
        int index = serverIndex_.load(std::memory_order_relaxed);
        // After a success the same server is asked again; after a failure the next, wrapping round.
        if (networkCount_.load(std::memory_order_relaxed) > 0 && ++index >= count) index = 0;
        serverIndex_.store(index, std::memory_order_release);
        const DaytimeHost& server = servers_[std::size_t(index)];

        const eng::FetchResult r = transport(server.host, server.port, settings.fetch, &stop);
        // A cancelled poll returns before the failure count, so stopping the worker never counts
        // against a server.
        if (r.error == eng::FetchError::Cancelled || stop.cancelled()) return;

        std::string why;
        std::optional<UtcTime> t;
        if (!r.ok()) {
            why = r.message;
        } else if (r.bytes.empty()) {
            DebugLog::Log("TCP 서버 재접속중");
            why = "empty answer";
        } else if (!(t = ParseNistAnswer(r.bytes))) {
            why = "the answer holds no date and time";
        } else {
            // An empty reason means the answer is accepted; the branches above each set one.
            why = implausible(*t);
        }

        if (why.empty()) {
            // The true answer is remembered even when the test switch publishes the minimum time,
            // so later answers are still judged against a real time.
            lastAccepted_ = *t;
            lastAcceptedAt_ = steady_clock::now();
            publish(developmentEditor && disconnectTest ? kMinDateTime : *t);
            if (pause(settings.pollInterval, stop)) return;
            continue;
        }
        // fetch_add returns the old value; the added 1 makes the first failure number 1, as
        // FailurePause expects.
        const int failures = networkCount_.fetch_add(1, std::memory_order_acq_rel) + 1;
        {
            std::lock_guard lock(mutex_);
            // Only the text takes the device clock. ServerTime is left as it was, so known() does
            // not turn true through a failure.
            if (timestamp_.empty()) timestamp_ = TimestampText(clock_->now());
        }
        DebugLog::LogFormat("서버: {}TCP 서버 재접속중: {}", server.host, why);
        if (pause(FailurePause(settings, failures, servers_.size()), stop)) return;
    }
}
