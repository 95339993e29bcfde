#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/net/tcp_client.h"
#include "game/data/date_text.h"
#include "game/data/singleton.h"
#include "game/services/daytime.h"

namespace eng {
class CancelToken;
}
namespace platform {
class DeviceClock;
}

// What the program says about the time servers, installed as an app service by main() before the
// first frame. Without it (tests, tools) no public server is ever asked: only an explicit list.
struct TimeServerConfig {
    std::vector<DaytimeHost> servers;  // from the command line; replaces every other list
    bool usePublicServers = false;     // with no list anywhere else, ask the shipped public servers
};

// The day this program was built. An answer more than a day before it cannot be the present time.
UtcTime BuildDate();

struct TimeServerSettings {
    std::vector<DaytimeHost> servers;  // empty: chosen at start, see TimeServer
    eng::FetchOptions fetch{
        .connectTimeout = std::chrono::seconds(5), .readTimeout = std::chrono::seconds(5), .maxBytes = 1024};
    std::chrono::milliseconds pollInterval{10'000};         // after a success
    std::chrono::milliseconds failurePause{4'000};          // after a failure, before the next server
    std::chrono::milliseconds longestPause{60'000};         // the back-off after whole rounds of failures
    UtcTime earliest = BuildDate() - std::chrono::days{1};  // answers before this are failures
    // An answer later than both the device clock and the last accepted time (plus the real time
    // since) by more than this is a failure: one bad answer stored as the day would stop every daily
    // reset until that date.
    std::chrono::seconds latestAhead = std::chrono::days{1};
};

// Keeps the network time. A worker thread asks Daytime servers for the UTC time, one connection per
// poll, every 10 s after a success; after a failure it moves to the next server in the list. The main
// thread reads the results at any time, each value whole.
//
// Which servers: `settings.servers` when set before start, else the command line's list
// (TimeServerConfig), else the settings-store key "time_servers" (HOST[:PORT] entries separated by
// commas or blanks), else the eighteen public servers when the config allows them, else none: then no
// worker runs and the time stays unknown.
//
// The worker starts at start() and stops when the component is disabled or destroyed: stopping ends a
// pause or a blocked connection within milliseconds and joins the thread.
class TimeServer final : public eng::Component, public Singleton<TimeServer> {
public:
    using Callback = std::function<void(UtcTime)>;
    // One Daytime exchange: connect, read until the peer closes. TcpClient::fetch unless replaced.
    using Transport = std::function<eng::FetchResult(std::string_view host, std::uint16_t port,
                                                     const eng::FetchOptions&, const eng::CancelToken*)>;
    // Waits `duration` or until `stop` is cancelled; true when cancelled. The token's own wait unless
    // replaced (tests count the pauses instead of sitting through them).
    using Pause = std::function<bool(std::chrono::milliseconds duration, const eng::CancelToken& stop)>;

    // The public Daytime servers (NIST format, port 13), asked in this order.
    static const std::vector<std::string>& DefaultServers();
    static constexpr const char* kServersKey = "time_servers";

    // Read by the worker; set them, and the two switches below, before the first frame only.
    TimeServerSettings settings;
    Transport transport;
    Pause pause;

    // Development switch: every good answer publishes the minimum time instead (a lost time service
    // with the server still answering). Honoured only with `developmentEditor`.
    bool disconnectTest = false;
    bool developmentEditor = false;

    TimeServer();
    ~TimeServer() override;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The last network time received; kMinDateTime until the first good answer. See IsKnownTime.
    UtcTime ServerTime() const { return UtcTime{std::chrono::seconds{serverTime_.load(std::memory_order_acquire)}}; }
    bool known() const { return IsKnownTime(ServerTime()); }
    // ServerTime + 9 hours as a date text, for sending and storing as it is. Empty before the first
    // attempt; a first failure fills it from the device clock.
    std::string timestamp() const;
    // Failed polls since the last success.
    int networkCount() const { return networkCount_.load(std::memory_order_acquire); }
    // The position in `servers()` of the server in use.
    int serverIndex() const { return serverIndex_.load(std::memory_order_acquire); }
    // Called on the worker thread with each new ServerTime. May be set at any time.
    void SetOnTimeUpdated(Callback callback);

    // The servers in use (settled at start). Empty when none were configured.
    const std::vector<DaytimeHost>& servers() const { return servers_; }
    bool polling() const { return worker_.joinable(); }

    // Publishes a network time as a good poll does (time, text, failure count 0, callback), for a
    // game without a worker (tests, tools).
    void SetServerTime(UtcTime t);

    // Ends the worker and waits for it; nothing when none runs.
    void StopWorker();

    // The pause after the `failures`-th failure in a row with `serverCount` servers: failurePause;
    // at a failure that completes a whole round of the list, failurePause doubled once for each round
    // completed so far, at most longestPause.
    static std::chrono::milliseconds FailurePause(const TimeServerSettings& s, int failures, std::size_t serverCount);

private:
    void chooseServers();
    void StartWorker();
    void PollLoop(const eng::CancelToken& stop);
    void publish(UtcTime t);
    // Worker only: why `t` cannot be the present time, or empty when it can.
    std::string implausible(UtcTime t) const;

    std::vector<DaytimeHost> servers_;
    platform::DeviceClock* clock_ = nullptr;
    bool started_ = false;

    std::atomic<std::int64_t> serverTime_;
    std::atomic<int> networkCount_{0};
    std::atomic<int> serverIndex_{0};
    mutable std::mutex mutex_;  // timestamp_ and onTimeUpdated_
    std::string timestamp_;
    Callback onTimeUpdated_;

    // Worker only: the last answer taken and when, on a clock no one can set.
    std::optional<UtcTime> lastAccepted_;
    std::chrono::steady_clock::time_point lastAcceptedAt_{};

    std::unique_ptr<eng::CancelToken> stop_;
    std::thread worker_;
};
