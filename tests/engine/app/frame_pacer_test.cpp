#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = eng::FramePacer::Clock;
using std::chrono::milliseconds;

const Clock::time_point kStart{};

TEST(FramePacer, DeadlinesFallOnWholePeriodsHoweverLongTheFramesTook) {
    eng::FramePacer pacer(60.0, kStart);
    const Clock::duration period = pacer.period();
    EXPECT_EQ(period, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0)));
    // Each wait ends a little late, as sleeps do: the schedule does not move with them.
    for (int frame = 1; frame <= 60; ++frame) {
        EXPECT_EQ(pacer.deadline(), kStart + frame * period);
        pacer.next(pacer.deadline() + std::chrono::microseconds(300));
    }
    // Sixty frames take one second, not sixty times a rounded-down wait.
    EXPECT_LT(std::chrono::abs(pacer.deadline() - (kStart + std::chrono::seconds(1) + period)), milliseconds(1));
}

TEST(FramePacer, AFrameLateByLessThanAPeriodKeepsTheSchedule) {
    eng::FramePacer pacer(60.0, kStart);
    const Clock::duration period = pacer.period();
    pacer.next(kStart + period + period / 2);  // the first frame ran half a period over
    EXPECT_EQ(pacer.deadline(), kStart + 2 * period);
}

TEST(FramePacer, AStallStartsCountingAgainFromWhereItStands) {
    eng::FramePacer pacer(60.0, kStart);
    const Clock::duration period = pacer.period();
    const Clock::time_point stalled = kStart + std::chrono::seconds(2);
    pacer.next(stalled);
    EXPECT_EQ(pacer.deadline(), stalled + period);  // no burst of short frames to catch up
}

}  // namespace
