#include "platform/analytics/json_lines_analytics.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace plat {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Clock clock)
    : path_(std::move(file)), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

JsonLinesAnalytics::~JsonLinesAnalytics() { flush(); }

void JsonLinesAnalytics::setUserId(std::string_view id) { userId_ = std::string(id); }

std::string JsonLinesAnalytics::lineOf(std::string_view name, std::string_view userId,
                                       const std::vector<AnalyticsParam>& params) {
    // ordered_json keeps the members in the order written: the event first, then its parameters.
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["user"] = std::string(userId);
    auto& list = line["params"] = nlohmann::ordered_json::array();
    for (const AnalyticsParam& p : params) {
        nlohmann::ordered_json one;
        one["name"] = p.name;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            one["type"] = "text";
            one["value"] = *text;
        } else {
            one["type"] = "integer";
            one["value"] = std::get<std::int64_t>(p.value);
        }
        list.push_back(std::move(one));
    }
    // Bad UTF-8 would make dump() throw; a user id or a name from elsewhere must not end the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    std::string line = lineOf(name, userId_, params);
    if (held_.size() + line.size() + 1 > kMaxHeldBytes) {
        if (dropped_++ == 0)
            eng::log::warn("analytics", "'{}' is not being written: events are dropped", path_.string());
        return;
    }
    held_ += line;
    held_ += '\n';
    ++heldLines_;
}

void JsonLinesAnalytics::update() {
    if (held_.empty()) return;
    if (lastWrite_ && clock_() - *lastWrite_ < kWriteInterval) return;
    write();
}

void JsonLinesAnalytics::flush() {
    if (!held_.empty()) write();
}

bool JsonLinesAnalytics::write() {
    lastWrite_ = clock_();  // a failing file is tried again a second later, not every frame
    // Opened for each write (at most once a second), so a file moved away or deleted meanwhile is
    // started afresh rather than written into where nobody reads.
    eng::preparePrivateFile(path_);  // a failure shows in the open below
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    std::size_t written = 0;
    bool ok = false;
    int why = file ? 0 : errno;
    if (file) {
        written = std::fwrite(held_.data(), 1, held_.size(), file);
        ok = written == held_.size();
        if (std::fclose(file) != 0) ok = false;
        if (!ok) why = errno;
    }
    if (!ok) {
        if (!failing_) eng::log::error("analytics", "cannot write '{}': {}", path_.string(), std::strerror(why));
        failing_ = true;
        // What reached the file stays there; the rest waits for the next write.
        held_.erase(0, written);
        heldLines_ = std::size_t(std::count(held_.begin(), held_.end(), '\n'));
        return false;
    }
    if (failing_) eng::log::info("analytics", "'{}' is written again", path_.string());
    failing_ = false;
    held_.clear();
    heldLines_ = 0;
    ++writes_;
    return true;
}

}  // namespace plat
