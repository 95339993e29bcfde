#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_uploader.h"

namespace plat {

// The analytics service of a game played on this machine: every event becomes one line of JSON
// appended to a file (`analytics.jsonl` in the data folder), with an event id made for it once
// (OutboxLineOf in outbox_line.h gives the form).
//
// Lines are held in memory and written out by update() at most once a second (a game that levels up
// every frame must not write every frame), and by flush() and the destructor at once. A file that
// cannot be written is reported once per run of failures and tried again at the next write; while
// it fails, at most kMaxHeldBytes are held and newer lines are dropped.
//
// With an uploader (the hosted services) the file is also the outbox that the uploader sends from:
// each write wakes it. A write that finds the uploader rewriting the file waits for the next frame;
// flush() waits for it.
class JsonLinesAnalytics final : public Analytics {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kWriteInterval{1000};
    static constexpr std::size_t kMaxHeldBytes = 1u << 20;

    // `clock` measures the interval between writes (real time; tests step it by hand).
    explicit JsonLinesAnalytics(std::filesystem::path file, Clock clock = {},
                                std::shared_ptr<AnalyticsUploader> uploader = {});
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void setUserId(std::string_view id) override;
    void logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;
    void update() override;
    void flush() override;

    const std::filesystem::path& path() const { return path_; }
    // Lines held back, not yet in the file.
    std::size_t heldLines() const { return heldLines_; }
    // Times the file was written to, for tests.
    long long writes() const { return writes_; }
    long long droppedLines() const { return dropped_; }

    const AnalyticsUploader* uploader() const { return uploader_.get(); }

private:
    // `wait`: for the uploader's rewrite of the file, rather than trying again next frame.
    bool write(bool wait);

    std::filesystem::path path_;
    Clock clock_;
    std::string userId_;
    std::string held_;
    std::size_t heldLines_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastWrite_;
    long long writes_ = 0;
    long long dropped_ = 0;
    bool failing_ = false;
    bool checkedEnd_ = false;  // the file's end was looked at for a line cut short by a kill
    std::shared_ptr<AnalyticsUploader> uploader_;
};

}  // namespace plat
