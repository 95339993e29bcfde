/*
 * Plays the server's side of the upload: each batch takes the next cue, waits out its delay, then
 * is stored or refused as the cue says. One mutex guards all the state, and one condition variable
 * serves both the delay that cancel() cuts short and the test waiting for events to be stored.
 */
#include "platform/analytics/scripted_event_sink.h"

#include <csignal>
#include <fstream>

#include "platform/analytics/outbox_line.h"

namespace plat {

ScriptedEventSink::ScriptedEventSink(std::filesystem::path serverFile) : serverFile_(std::move(serverFile)) {
    std::ifstream in(serverFile_);
    OutboxEvent event;
    // A missing file simply gives no lines. Lines that do not parse and ids already read are
    // skipped, without counting as duplicates.
    for (std::string line; std::getline(in, line);)
        if (ParseOutboxLine(line, event) && ids_.insert(event.id).second) stored_.push_back(event);
}

void ScriptedEventSink::push(Cue cue) {
    std::lock_guard lock(mutex_);
    cues_.push_back(cue);
}

void ScriptedEventSink::setStanding(Cue cue) {
    std::lock_guard lock(mutex_);
    standing_ = cue;
}

void ScriptedEventSink::keep(const OutboxEvent& event) {
    if (!ids_.insert(event.id).second) {
        ++duplicates_;
        return;
    }
    stored_.push_back(event);
    // The temporary stream closes at the end of this statement, so the line has left the process
    // before a StoreThenKill cue raises SIGKILL.
    if (!serverFile_.empty()) std::ofstream(serverFile_, std::ios::app) << OutboxLineOf(event) << '\n';
}

SinkAnswer ScriptedEventSink::store(const std::vector<OutboxEvent>& batch) {
    std::unique_lock lock(mutex_);
    // Recorded before the delay, so the time is that of the batch's arrival and cancelled calls
    // count too.
    calls_.push_back({std::chrono::steady_clock::now(), batch.size()});
    Cue cue = standing_;
    if (!cues_.empty()) {
        cue = cues_.front();
        cues_.pop_front();
    }
    // The wait releases the mutex, so cancel() and the readers can get in. `cancelled_` is not
    // reset: after a cancel, later cues with a delay answer Unreachable at once and store nothing,
    // while those without one still run as scripted.
    if (cue.delay.count() > 0 && changed_.wait_for(lock, cue.delay, [this] { return cancelled_; }))
        return SinkAnswer::unreachable("cancelled");
    using Kind = Cue::Kind;
    switch (cue.kind) {
        case Kind::Unreachable: return SinkAnswer::unreachable("scripted: unreachable");
        case Kind::NotReady: return SinkAnswer::notReady("scripted: not signed in");
        case Kind::Store:
        case Kind::StoreThenLose:
        case Kind::StoreThenKill: break;
    }
    for (const OutboxEvent& e : batch) keep(e);
    changed_.notify_all();
    if (cue.kind == Kind::StoreThenKill) std::raise(SIGKILL);
    if (cue.kind == Kind::StoreThenLose) return SinkAnswer::unreachable("scripted: the answer was lost");
    return SinkAnswer::stored();
}

void ScriptedEventSink::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

std::vector<OutboxEvent> ScriptedEventSink::stored() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

std::vector<ScriptedEventSink::Call> ScriptedEventSink::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

long long ScriptedEventSink::duplicates() const {
    std::lock_guard lock(mutex_);
    return duplicates_;
}

bool ScriptedEventSink::waitForStored(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait and after each wake-up, so events already
    // stored count, and a wake-up from cancel() does not end the wait early.
    return changed_.wait_for(lock, limit, [&] { return stored_.size() >= count; });
}

}  // namespace plat
