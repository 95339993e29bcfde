#include "platform/analytics/analytics_uploader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "platform/analytics/outbox_line.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Bytes read at most per attempt, so that a long run of lines that cannot be sent (an old file) is
// passed over in steps, not in one read of the whole file.
constexpr std::size_t kMaxScanBytes = std::size_t(4) << 20;
constexpr std::size_t kReadChunk = std::size_t(64) << 10;

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

std::string readRange(const fs::path& file, std::uintmax_t from, std::uintmax_t to) {
    std::string out;
    if (to <= from) return out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    in.seekg(std::streamoff(from));
    out.resize(std::size_t(to - from));
    in.read(out.data(), std::streamsize(out.size()));
    out.resize(std::size_t(in.gcount()));
    return out;
}

// Replaces `file` whole with `content`: a kill at any moment leaves either the old file or the new.
bool replaceFile(const fs::path& file, std::string_view content, std::string& why) {
    const fs::path temp = fs::path(file) += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n > 0) done += std::size_t(n);
        else if (n < 0 && errno != EINTR) ok = false;
    }
    // On disk before the rename, so a power cut cannot leave an empty file under the old name.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// The offset after the line that carries `id`, if one does.
std::optional<std::uintmax_t> offsetAfterId(const fs::path& file, const std::string& id) {
    if (!IsEventId(id)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string needle = "\"id\":\"" + id + "\"";
    std::uintmax_t offset = 0;
    for (std::string line; std::getline(in, line);) {
        offset += line.size() + 1;
        if (line.find(needle) != std::string::npos && !in.eof()) return offset;
    }
    return std::nullopt;
}

}  // namespace

fs::path AnalyticsUploader::confirmedPathOf(const fs::path& outbox) {
    return fs::path(outbox).replace_extension(".confirmed");
}

AnalyticsUploader::AnalyticsUploader(fs::path outbox, std::shared_ptr<AnalyticsEventSink> sink, Limits limits)
    : outbox_(std::move(outbox)), confirmedFile_(confirmedPathOf(outbox_)), sink_(std::move(sink)), limits_(limits) {
    loadConfirmed();
}

AnalyticsUploader::~AnalyticsUploader() { stop(); }

void AnalyticsUploader::loadConfirmed() {
    const std::uintmax_t size = sizeOf(outbox_);
    std::ifstream in(confirmedFile_);
    if (!in) {
        // The first run of this folder with a server: what the file holds stays on the device.
        confirmed_ = size;
        confirmedId_.clear();
        saveConfirmed();
        return;
    }
    std::uintmax_t offset = 0;
    std::string id;
    if (!(in >> offset)) {
        eng::log::warn("analytics", "'{}' does not read: every event of '{}' is sent again", confirmedFile_.string(),
                       outbox_.string());
        confirmed_ = 0;
        confirmedId_.clear();
        return;
    }
    in >> id;
    // The point holds when a line ends there and, when it names one, that line carries its id.
    bool holds = offset == 0 || (offset <= size && readRange(outbox_, offset - 1, offset) == "\n");
    if (holds && offset > 0 && !id.empty()) {
        const std::uintmax_t from = offset > kReadChunk ? offset - kReadChunk : 0;
        const std::string tail = readRange(outbox_, from, offset - 1);
        const std::size_t start = tail.rfind('\n');
        OutboxEvent last;
        holds = ParseOutboxLine(std::string_view(tail).substr(start == std::string::npos ? 0 : start + 1), last) &&
                last.id == id;
    }
    if (holds) {
        confirmed_ = offset;
        confirmedId_ = id;
        return;
    }
    // The outbox was rewritten since (a trim cut short by a kill, or a file put back by hand).
    if (const auto after = offsetAfterId(outbox_, id)) {
        confirmed_ = *after;
        confirmedId_ = id;
    } else {
        eng::log::info("analytics", "the confirmed point is not in '{}' any more: its events are sent again",
                       outbox_.string());
        confirmed_ = 0;
        confirmedId_.clear();
    }
    saveConfirmed();
}

bool AnalyticsUploader::saveConfirmed() {
    const std::string text = std::to_string(confirmed_.load()) + " " + confirmedId_ + "\n";
    std::string why;
    if (!replaceFile(confirmedFile_, text, why)) {
        // The next confirmation tries again; until then a restart sends a batch twice, which the
        // server keeps once.
        if (!confirmedWriteFailing_)
            eng::log::error("analytics", "cannot write '{}': {}", confirmedFile_.string(), why);
        confirmedWriteFailing_ = true;
        return false;
    }
    confirmedWriteFailing_ = false;
    return true;
}

AnalyticsUploader::Batch AnalyticsUploader::readBatch() const {
    Batch batch;
    batch.end = confirmed_;
    std::ifstream in(outbox_, std::ios::binary);
    if (!in) return batch;
    in.seekg(std::streamoff(confirmed_.load()));
    std::string buffer;
    std::size_t scanned = 0;
    std::vector<char> chunk(kReadChunk);
    while (batch.events.size() < limits_.maxBatchEvents && scanned < kMaxScanBytes) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        const std::size_t got = std::size_t(in.gcount());
        if (got == 0) break;
        buffer.append(chunk.data(), got);
        std::size_t at = 0;
        // Only whole lines: the game may be writing the next one right now.
        for (std::size_t nl;
             batch.events.size() < limits_.maxBatchEvents && (nl = buffer.find('\n', at)) != std::string::npos;
             at = nl + 1) {
            const std::string_view line(buffer.data() + at, nl - at);
            OutboxEvent event;
            batch.end += line.size() + 1;
            scanned += line.size() + 1;
            if (ParseOutboxLine(line, event)) {
                batch.lastId = event.id;
                batch.events.push_back(std::move(event));
            } else {
                batch.lastId.clear();
                ++batch.passedOver;
            }
        }
        buffer.erase(0, at);
        if (!in) break;
    }
    return batch;
}

AnalyticsUploader::Step AnalyticsUploader::pump() {
    if (sizeOf(outbox_) < confirmed_) {
        // Shorter than what was confirmed: the file was replaced or cut outside the game.
        eng::log::info("analytics", "'{}' was replaced: its events are sent from its start", outbox_.string());
        confirmed_ = 0;
        confirmedId_.clear();
        saveConfirmed();
    }
    Batch batch = readBatch();
    Step step = Step::Idle;
    if (batch.events.empty()) {
        if (batch.end > confirmed_) step = Step::PassedOver;
    } else {
        lastCall_ = std::chrono::steady_clock::now();  // the intervals count from the calls themselves
        const SinkAnswer answer = sink_->store(batch.events);
        switch (answer.kind) {
            case SinkAnswer::Kind::Stored: step = Step::Stored; break;
            case SinkAnswer::Kind::NotReady: step = Step::NotReady; break;
            case SinkAnswer::Kind::Unreachable:
                step = Step::Unreachable;
                if (!unreachable_)
                    eng::log::warn("analytics", "the events were not sent ({}); they wait in '{}'", answer.message,
                                   outbox_.string());
                unreachable_ = true;
                break;
        }
    }
    if (step == Step::Stored || step == Step::PassedOver) {
        if (step == Step::Stored) {
            if (unreachable_) eng::log::info("analytics", "the events are sent again");
            unreachable_ = false;
            storedEvents_ += (long long)batch.events.size();
            ++storedBatches_;
        }
        passedOver_ += batch.passedOver;
        confirmed_ = batch.end;
        confirmedId_ = batch.lastId;
        saveConfirmed();
    }
    trimIfNeeded();
    return step;
}

void AnalyticsUploader::trimIfNeeded() {
    if (sizeOf(outbox_) <= limits_.maxOutboxBytes) return;
    std::lock_guard lock(fileMutex_);  // the writer appends nothing meanwhile
    const std::string content = readRange(outbox_, 0, sizeOf(outbox_));
    // Back to three quarters of the limit, so that a full outbox is not rewritten at every line.
    const std::size_t target = std::size_t(limits_.maxOutboxBytes / 4 * 3);
    if (content.size() <= target) return;
    // The oldest lines go, whole lines, until the rest fits.
    const std::size_t nl = content.find('\n', content.size() - target - 1);
    const std::size_t from = nl == std::string::npos ? content.size() : nl + 1;
    const std::size_t confirmed = std::min<std::size_t>(std::size_t(confirmed_), content.size());
    // Lines the server confirmed go silently; unsent ones only when those are not enough.
    const long long dropped = from > confirmed ? (long long)std::count(content.begin() + std::ptrdiff_t(confirmed),
                                                                       content.begin() + std::ptrdiff_t(from), '\n')
                                               : 0;
    std::string why;
    if (!replaceFile(outbox_, std::string_view(content).substr(from), why)) {
        if (eng::log::firstTime("analytics-trim-" + outbox_.string()))
            eng::log::error("analytics", "cannot trim '{}': {}", outbox_.string(), why);
        return;
    }
    if (from >= confirmed) {
        confirmed_ = 0;
        confirmedId_.clear();
    } else {
        confirmed_ = confirmed - from;  // the same line, nearer the start
    }
    saveConfirmed();
    if (dropped > 0) {
        droppedUnsent_ += dropped;
        eng::log::warn("analytics",
                       "'{}' passed {} bytes with events the server has not confirmed: the {} oldest were dropped "
                       "({} in this run)",
                       outbox_.string(), limits_.maxOutboxBytes, dropped, droppedUnsent_.load());
    }
}

std::chrono::milliseconds AnalyticsUploader::retryDelay(int failures) const {
    std::chrono::milliseconds delay = limits_.firstRetry;
    for (int i = 1; i < failures && delay < limits_.longestRetry; ++i) delay *= 2;
    return std::min(delay, limits_.longestRetry);
}

void AnalyticsUploader::start() {
    std::lock_guard lock(wakeMutex_);
    if (worker_.joinable() || stopping_) return;
    worker_ = std::thread([this] { run(); });
}

void AnalyticsUploader::stop() {
    {
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wakeUp_.notify_all();
    if (!worker_.joinable()) return;
    sink_->cancel();
    worker_.join();
}

void AnalyticsUploader::wake() {
    {
        std::lock_guard lock(wakeMutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
}

void AnalyticsUploader::run() {
    using Clock = std::chrono::steady_clock;
    int failures = 0;
    std::unique_lock lock(wakeMutex_);
    Clock::time_point next = Clock::now();
    while (!stopping_) {
        wakeUp_.wait_until(lock, next, [this] { return stopping_; });
        if (stopping_) break;
        woken_ = false;  // a line written from here on wakes the wait below
        lock.unlock();
        const Step step = pump();
        lock.lock();
        switch (step) {
            case Step::Stored:
                failures = 0;
                next = lastCall_ + limits_.batchInterval;
                break;
            case Step::NotReady: next = lastCall_ + limits_.batchInterval; break;
            case Step::Unreachable: next = lastCall_ + retryDelay(++failures); break;
            case Step::PassedOver: next = Clock::now(); break;  // nothing was sent
            case Step::Idle:
                wakeUp_.wait(lock, [this] { return stopping_ || woken_; });
                next = std::max(Clock::now(), lastCall_ + limits_.batchInterval);
                break;
        }
    }
}

}  // namespace plat
