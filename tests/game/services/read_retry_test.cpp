/*
 * Tests two timers that are handed the time by their caller, so no test waits. The first spaces
 * out retries after failed reads, and its notice shows the seconds left; the second falls due
 * after an hour of network time and keeps its last moment as text.
 */
#include "game/services/read_retry.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(ReadRetry, WaitsTwoSecondsThenTwiceAsLongUpToAMinute) {
    // The wait is 2 to the power of the failure count, capped at 60: the fifth failure gives 32,
    // the sixth would give 64.
    const double expected[] = {2, 4, 8, 16, 32, 60, 60, 60};
    for (int failures = 1; failures <= 8; ++failures)
        EXPECT_EQ(ReadRetry::Delay(failures), expected[failures - 1]) << failures << " failures";
}

TEST(ReadRetry, IsDueOnceWhenItsWaitIsOverAndASuccessStartsAgain) {
    ReadRetry r;
    EXPECT_FALSE(r.Waiting());
    r.Failed(10.0);
    EXPECT_EQ(r.SecondsLeft(10.0), 2);
    EXPECT_EQ(r.SecondsLeft(10.5), 2) << "whole seconds, rounded up";
    EXPECT_FALSE(r.TakeDue(11.99));
    EXPECT_TRUE(r.TakeDue(12.0));
    EXPECT_FALSE(r.TakeDue(12.0)) << "taken";
    EXPECT_FALSE(r.Waiting());
    r.Failed(12.0);
    // Taking the due retry did not clear the failure count, so this second failure waits 4 s.
    EXPECT_EQ(r.SecondsLeft(12.0), 4);
    r.Succeeded();
    r.Failed(20.0);
    EXPECT_EQ(r.SecondsLeft(20.0), 2) << "a success resets the back-off";
}

TEST(ReadRetry, TheNoticeCarriesTheSeconds) {
    EXPECT_EQ(RetryNotice("Trying again in {0} s.", 8), "Trying again in 8 s.");
    EXPECT_EQ(RetryNotice("{0}초 후 다시 시도합니다.", 60), "60초 후 다시 시도합니다.");
    EXPECT_EQ(RetryNotice("no number", 3), "no number");
}

// The hour counts from the first time the network time is known, and an unknown time changes nothing.
TEST(HourlyRecheck, FallsDueOnceAnHourOfNetworkTimeAfterTheFirstKnownTime) {
    const UtcTime t0 = std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + 8h;
    HourlyRecheck h;
    EXPECT_FALSE(h.Due(kMinDateTime));
    EXPECT_TRUE(h.lastCheckText.empty());
    EXPECT_FALSE(h.Due(t0));
    EXPECT_EQ(h.lastCheckText, "05/01/2024 08:00:00");
    EXPECT_FALSE(h.Due(t0 + 1h)) << "exactly an hour is not past it";
    EXPECT_FALSE(h.Due(kMinDateTime));
    EXPECT_TRUE(h.Due(t0 + 1h + 1s));
    // The next hour runs from the moment of the check, 09:00:01, and not from the full hour.
    EXPECT_EQ(h.lastCheckText, "05/01/2024 09:00:01");
    EXPECT_FALSE(h.Due(t0 + 1h + 2s));
    EXPECT_TRUE(h.Due(t0 + 3h)) << "a long gap is one re-check, not several";
    EXPECT_FALSE(h.Due(t0 + 3h + 30min));
}

TEST(HourlyRecheck, AStoredMomentIsReadBackFromItsText) {
    const UtcTime t0 = std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + 8h;
    HourlyRecheck h;
    h.lastCheckText = "05/01/2024 07:30:00";
    // 08:29 is 59 minutes after the stored 07:30, and 08:31 is 61.
    EXPECT_FALSE(h.Due(t0 + 29min));
    EXPECT_TRUE(h.Due(t0 + 31min));
    HourlyRecheck broken;
    broken.lastCheckText = "not a date";
    EXPECT_FALSE(broken.Due(t0)) << "an unreadable moment starts the hour again";
    // The unreadable text was replaced at 08:00, so 09:01 is past the hour.
    EXPECT_TRUE(broken.Due(t0 + 61min));
}

}  // namespace
