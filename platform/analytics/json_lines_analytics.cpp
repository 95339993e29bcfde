#include "platform/analytics/json_lines_analytics.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "platform/analytics/outbox_line.h"
#include "platform/secure_random.h"

namespace plat {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Clock clock,
                                       std::shared_ptr<AnalyticsUploader> uploader)
    : path_(std::move(file)), clock_(std::move(clock)), uploader_(std::move(uploader)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

JsonLinesAnalytics::~JsonLinesAnalytics() { flush(); }

void JsonLinesAnalytics::setUserId(std::string_view id) { userId_ = std::string(id); }

void JsonLinesAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // The id is made here, once: a line sent twice is the same event to the server.
    std::string line = OutboxLineOf({randomHex(16), std::string(name), userId_, params});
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
    write(false);
}

void JsonLinesAnalytics::flush() {
    if (!held_.empty()) write(true);
}

bool JsonLinesAnalytics::write(bool wait) {
    std::unique_lock<std::mutex> lock;
    if (uploader_) {
        lock = std::unique_lock(uploader_->fileMutex(), std::defer_lock);
        if (wait) lock.lock();
        else if (!lock.try_lock()) return false;  // a frame never waits for a rewrite: next frame
    }
    lastWrite_ = clock_();  // a failing file is tried again a second later, not every frame
    // Opened for each write (at most once a second), so a file moved away or deleted meanwhile is
    // started afresh rather than written into where nobody reads.
    eng::preparePrivateFile(path_);  // a failure shows in the open below
    std::FILE* file = std::fopen(path_.c_str(), "a+b");
    std::size_t written = 0;
    bool ok = false;
    int why = file ? 0 : errno;
    if (file && !checkedEnd_) {
        // A game killed in the middle of a write leaves half a line: ours start on a line of their own.
        // Opened for appending, the position is the end; the last byte tells.
        bool cutShort = false;
        if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) > 0 && std::fseek(file, -1, SEEK_END) == 0)
            cutShort = std::fgetc(file) != '\n';
        std::fseek(file, 0, SEEK_END);  // from reading to writing
        checkedEnd_ = !cutShort || std::fputc('\n', file) == '\n';
    }
    if (file) {
        if (checkedEnd_) written = std::fwrite(held_.data(), 1, held_.size(), file);
        ok = checkedEnd_ && written == held_.size();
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
    if (uploader_) uploader_->wake();
    return true;
}

}  // namespace plat
