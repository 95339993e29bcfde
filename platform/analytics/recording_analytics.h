#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics.h"

namespace plat {

// Keeps every event in memory, in the order reported, for tests and tools to read back.
class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        std::string userId;  // the user id in force when the event was reported
        std::vector<AnalyticsParam> params;
        bool operator==(const Event&) const = default;
    };

    void setUserId(std::string_view id) override {
        userId = std::string(id);
        userIdCalls.push_back(userId);
    }
    void logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override {
        events.push_back({std::string(name), userId, params});
    }
    void flush() override { ++flushes; }

    // The events of one name, in order.
    std::vector<Event> named(std::string_view name) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    std::string userId;
    std::vector<std::string> userIdCalls;
    std::vector<Event> events;
    int flushes = 0;
};

}  // namespace plat
