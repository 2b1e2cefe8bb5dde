// The program clock, the tick interrupt, delays, retraces and time of day
// in the headless back end.
#include <gtest/gtest.h>

#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {

int ticks = 0;
void CountTick() { ++ticks; }

TEST(TickTime, TicksFallEvery65536PitCycles) {
    EXPECT_EQ(TickTime(0), 0u);
    EXPECT_EQ(TickTime(1), 54925u);
    EXPECT_EQ(TickTime(18), 988657u);
    // A day has 1573040 ticks (the BIOS's midnight count, 1800B0h).
    EXPECT_NEAR(static_cast<double>(TickTime(0x1800B0)), 86400e6, 1e6);
    // Far beyond a day the arithmetic still holds (no overflow).
    EXPECT_EQ(TickTime(1193182ULL * 1000), 65536000000ULL * 1000);
}

TEST(TickInterrupt, StartsAsADoNothingHandlerAndRunsOncePerTickPassed) {
    StartHeadlessSession("");
    ASSERT_NE(DosGetTickVector(), nullptr);
    DosGetTickVector()();  // safe to chain into
    ticks = 0;
    DosSetTickVector(CountTick);
    DelayMilliseconds(1000);
    EXPECT_EQ(ticks, 18);
    DelayMilliseconds(10000);
    EXPECT_EQ(ticks, 200);  // 11 s hold 200.27 ticks
    EXPECT_EQ(TheMachine().ticksDelivered, 200u);
    DosSetTickVector(nullptr);  // stands for the do-nothing handler
    ASSERT_NE(DosGetTickVector(), nullptr);
    DelayMilliseconds(1000);
    EXPECT_EQ(ticks, 200);
}

TEST(TickInterrupt, TicksPassedInOneJumpAreDeliveredOneByOne) {
    StartHeadlessSession("");
    ticks = 0;
    DosSetTickVector(CountTick);
    AdvanceClockTo(TickTime(5) - 1);
    EXPECT_EQ(ticks, 4);
    AdvanceClockTo(TickTime(5));
    EXPECT_EQ(ticks, 5);
    AdvanceClockTo(1000);  // never backwards
    EXPECT_EQ(TheMachine().clockMicros, TickTime(5));
    EXPECT_EQ(ticks, 5);
}

int nested = 0;
void TickThatPolls() {
    ++nested;
    ServicePoint();  // moves the clock on, but delivers no tick inside a tick
}

TEST(TickInterrupt, AHandlerThatReachesAServicePointIsNotReentered) {
    StartHeadlessSession("wait 60000");
    nested = 0;
    DosSetTickVector(TickThatPolls);
    while (nested < 50) ServicePoint();
    EXPECT_EQ(static_cast<uint64_t>(nested), TheMachine().ticksDelivered);
}

TEST(Polling, BusyLoopsMakeProgressAtEveryServicePoint) {
    StartHeadlessSession("wait 60000");
    ticks = 0;
    DosSetTickVector(CountTick);
    int polls = 0;
    while (ticks < 3) {
        ServicePoint();
        ++polls;
    }
    // Each poll moves the clock on by a small step, well below a tick.
    EXPECT_GT(polls, 100);
    EXPECT_LT(polls, 200);
}

// A loop that tests the keyboard (and the pointer) and delays takes as long
// a pass as its delay, as in the window where polls take no time; a delay
// after a long run of polls comes on top of them.
TEST(Polling, ADelayAfterAFewPollsCountsTheirTime) {
    StartHeadlessSession("wait 60000");
    const uint64_t start = TheMachine().clockMicros;
    for (int pass = 0; pass < 100; ++pass) {
        BiosKeyWaiting();
        DelayMilliseconds(1);
    }
    EXPECT_EQ(TheMachine().clockMicros - start, 100000u);

    uint64_t before = TheMachine().clockMicros;
    for (int pass = 0; pass < 10; ++pass) {
        BiosKeyWaiting();
        ServicePoint();
        DelayMilliseconds(5);
    }
    EXPECT_EQ(TheMachine().clockMicros - before, 50000u);

    before = TheMachine().clockMicros;
    for (int poll = 0; poll < 50; ++poll) BiosKeyWaiting();
    DelayMilliseconds(100);
    EXPECT_EQ(TheMachine().clockMicros - before, 150000u);
}

TEST(Retrace, SeventyFramesASecond) {
    StartHeadlessSession("");
    int frames = 0;
    while (TheMachine().clockMicros < 1000000) {
        WaitVerticalRetrace();
        ++frames;
    }
    EXPECT_EQ(frames, 70);
}

TEST(TimeOfDay, HeadlessRunsStartAtNoonAndFollowTheProgramClock) {
    StartHeadlessSession("wait 100000");
    EXPECT_EQ(DosTimeOfDaySeconds(), 12u * 3600);
    DelayMilliseconds(2500);
    EXPECT_EQ(DosTimeOfDaySeconds(), 12u * 3600 + 2);
}

}  // namespace
