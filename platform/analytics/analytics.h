#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The analytics event service: named events with typed parameters, reported for a user id. A hosted
// service would send them over the network; the local one keeps them in a file (JsonLinesAnalytics)
// and tests record them (RecordingAnalytics). Installed into the app as the service plat::Analytics;
// without one installed nothing is reported. Main thread only. Reporting is fire-and-forget: no call
// reports whether the event arrived.
namespace plat {

// The service takes two kinds of parameter values: texts and integers.
struct AnalyticsParam {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    static AnalyticsParam text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParam integer(std::string name, std::int64_t value) { return {std::move(name), value}; }

    bool isText() const { return std::holds_alternative<std::string>(value); }
    bool operator==(const AnalyticsParam&) const = default;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // The user every later event belongs to.
    virtual void setUserId(std::string_view id) = 0;
    // One event with its parameters in the order given.
    virtual void logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) = 0;
    // Called once a frame, so that a buffering service can hand its events on when it is due.
    virtual void update() {}
    // Hands on every event held back, now: the game is about to end.
    virtual void flush() {}
};

}  // namespace plat
