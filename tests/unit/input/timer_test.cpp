// The timer tick service: the handler chained into interrupt 1Ch, the
// restore at exit and the callback list.
#include <gtest/gtest.h>

#include <vector>

#include "input/ticks.h"
#include "input/timer.h"
#include "platform/common/machine.h"
#include "platform/timer.h"
#include "tests/support/fixture.h"

namespace {

int previousHandlerCalls = 0;
void PreviousHandler() { ++previousHandlerCalls; }

class TimerTest : public probe::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        previousHandlerCalls = 0;
        DosSetTickVector(PreviousHandler);
    }
    // Lets the program clock run until `n` ticks have passed since power-on.
    static void RunToTick(uint64_t n) { AdvanceClockTo(TickTime(n)); }
};

TEST_F(TimerTest, HandlerCountsTicksAndChainsToThePreviousVector) {
    TickCount = 1234;
    TimerClass timer;
    timer.Install();
    EXPECT_EQ(TickCount, 0u);
    RunToTick(5);
    EXPECT_EQ(TickCount, 5u);
    EXPECT_EQ(previousHandlerCalls, 5);

    timer.Restore();
    EXPECT_EQ(DosGetTickVector(), PreviousHandler);
    RunToTick(8);
    EXPECT_EQ(TickCount, 5u);
    EXPECT_EQ(previousHandlerCalls, 8);
}

// A second Install must not save its own handler as the one to chain to:
// the tick would then call itself without end.
TEST_F(TimerTest, InstallingTwiceStillChainsToTheOriginalVector) {
    TimerClass timer;
    timer.Install();
    timer.Install();
    RunToTick(2);
    EXPECT_EQ(TickCount, 2u);
    EXPECT_EQ(previousHandlerCalls, 2);
    timer.Restore();
    EXPECT_EQ(DosGetTickVector(), PreviousHandler);
}

TEST_F(TimerTest, RestoreWithoutInstallLeavesTheVector) {
    TimerClass timer;
    timer.Restore();
    EXPECT_EQ(DosGetTickVector(), PreviousHandler);
}

std::vector<int> calls;
void Called(void* user) { calls.push_back(*static_cast<int*>(user)); }
void CalledWithNothing(void*) { calls.push_back(0); }

TEST_F(TimerTest, CallbacksRunNewestFirstAndAllOfThem) {
    calls.clear();
    int one = 1, two = 2, three = 3;
    TimerClass timer;
    timer.AddCallback(Called, &one);
    timer.AddCallback(CalledWithNothing, nullptr);
    timer.AddCallback(Called, &two);
    timer.AddCallback(Called, &three);
    timer.RunCallbacks();
    EXPECT_EQ(calls, (std::vector<int>{3, 2, 0, 1}));
}

}  // namespace
