/*
 * Keeps the timing of repeated reads: a growing wait after failures, and an hourly check on
 * network time. Callers pass in the current time and do the reading themselves.
 */
#include "game/services/read_retry.h"

#include <cmath>

// Gives 2, 4, 8, 16 and 32 s for failures 1 to 5; the sixth reaches 64 and is cut to 60. The loop
// stops there, so a long run of failures cannot overflow.
double ReadRetry::Delay(int failures) {
    double d = kFirstDelay;
    for (int i = 1; i < failures && d < kLongestDelay; ++i) d *= 2.0;
    return d < kLongestDelay ? d : kLongestDelay;
}

void ReadRetry::Failed(double now) {
    ++failures_;
    dueAt_ = now + Delay(failures_);
}

bool ReadRetry::TakeDue(double now) {
    if (!dueAt_ || now < *dueAt_) return false;
    dueAt_.reset();
    return true;
}

int ReadRetry::SecondsLeft(double now) const {
    if (!dueAt_) return 0;
    const double left = *dueAt_ - now;
    return left > 0.0 ? int(std::ceil(left)) : 0;
}

std::string RetryNotice(const std::string& term, int seconds) {
    std::string out = term;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(seconds));
    return out;
}

bool HourlyRecheck::Due(UtcTime now) {
    if (!IsKnownTime(now)) return false;
    if (lastCheckText.empty()) {
        lastCheckText = FormatDateText(now);
        lastCheckTime = now;
        return false;
    }
    // The text is the record; the time is read back from it once, not every frame.
    if (!IsKnownTime(lastCheckTime)) lastCheckTime = ParseDateText(lastCheckText).value_or(now);
    // Exactly one hour is not yet due; the time must be past it.
    if (lastCheckTime + kInterval >= now) return false;
    lastCheckText = FormatDateText(now);
    lastCheckTime = now;
    return true;
}
