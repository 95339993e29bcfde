#pragma once
#include <optional>
#include <string>

#include "game/data/date_text.h"

// The back-off of a start-up read that failed (the ban and version documents): the next attempt
// waits 2 s after the first failure, twice as long after each further one, at most a minute, so a
// lost connection is tried again for as long as the player waits, never hammered. Times are the
// app's real seconds (unscaled), since the wait is the player's.
class ReadRetry {
public:
    static constexpr double kFirstDelay = 2.0;
    static constexpr double kLongestDelay = 60.0;

    // The wait after the `failures`-th failure in a row (1 and up).
    static double Delay(int failures);

    void Failed(double now);
    void Succeeded() { failures_ = 0, dueAt_.reset(); }
    // A failed read waits for its next attempt.
    bool Waiting() const { return dueAt_.has_value(); }
    // The wait is over: the caller reads again (and the wait ends).
    bool TakeDue(double now);
    // Whole seconds until the next attempt, rounded up; 0 when none waits.
    int SecondsLeft(double now) const;
    int failures() const { return failures_; }

private:
    int failures_ = 0;
    std::optional<double> dueAt_;
};

// The retry notice: `term` (a text with "{0}" where the seconds go) filled with `seconds`.
std::string RetryNotice(const std::string& term, int seconds);

// The hourly re-read of the ban and version checks, on network time. The first hour counts from the
// first call with the time known; when an hour has passed since the last check, Due() answers true
// once and the hour starts again from `now`. Nothing happens while the time is unknown. The moment
// is kept as its date text, as the game writes dates everywhere.
class HourlyRecheck {
public:
    static constexpr auto kInterval = std::chrono::hours(1);

    std::string lastCheckText;             // network time of the last check, as a date text
    UtcTime lastCheckTime = kMinDateTime;  // lastCheckText read back

    bool Due(UtcTime now);
};
