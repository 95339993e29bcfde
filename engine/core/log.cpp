/*
 * Writes log lines under one mutex to a replaceable sink, or to stderr while none is set; the same
 * lock guards the set of keys already reported.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng::log {
namespace {
struct State {
    std::mutex mutex;
    Sink sink;
    std::set<std::string, std::less<>> seen;
};
State& state() {
    static State s;
    return s;
}
const char* levelName(Level l) {
    switch (l) {
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}
}  // namespace

void write(Level level, std::string_view category, std::string_view message) {
    auto& s = state();
    std::lock_guard lock(s.mutex);  // the network-time worker logs too
    // The sink runs with the mutex held and the mutex is not recursive, so a sink must not log or
    // call setSink or firstTime.
    if (s.sink) {
        s.sink(level, category, message);
        return;
    }
    // The views need not end in a null byte, so their lengths are passed along.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(category.size()), category.data(),
                 int(message.size()), message.data());
}

void setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

bool firstTime(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.seen.emplace(key).second;
}

}  // namespace eng::log
