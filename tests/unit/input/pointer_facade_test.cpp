// The pointer facade over the program's own input objects. Each case starts
// a new copy of this test program, so that the objects are constructed
// afresh before InitPointer runs once, as in a program of the suite; the
// copy also ends through the exit path (static destruction included).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "input/globals.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/video.h"
#include "video/modes.h"

namespace {

// In the new copy of the program a failed check ends it with exit code 1
// and says why on standard error, which the test shows.
void Check(long actual, long expected, const char* what, int line) {
    if (actual == expected) return;
    std::fprintf(stderr, "line %d: %s is %ld, expected %ld\n", line, what, actual, expected);
    std::_Exit(1);
}
#define CHECK_EQ(actual, expected) Check(static_cast<long>(actual), static_cast<long>(expected), #actual, __LINE__)

// Runs `scenario` in a new copy of the program and expects it to end with 0.
// A copy that hangs (a poll loop that never reaches a service point) is
// stopped by the alarm and fails.
void InNewProgram(void (*scenario)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            scenario();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ".*");
}
// A test whose body runs in a new copy of the program.
#define PROGRAM_TEST(name)                                          \
    void name##Scenario();                                          \
    TEST(PointerFacadeTest, name) { InNewProgram(name##Scenario); } \
    void name##Scenario()

// Polls are service points, where a script that has run out ends the run;
// this one keeps the program going for 100 s of its clock.
constexpr const char* kIdleScript = "wait 100000\n";

struct State {
    int16_t x, y, buttons;
};
State Poll() {
    State s{};
    GetPointerState(&s.x, &s.y, &s.buttons);
    return s;
}

// Lets `n` BIOS ticks of the program clock pass.
void PassTicks(int n) {
    Machine& m = TheMachine();
    AdvanceClockTo(TickTime(m.ticksDelivered + n));
}

int callbackRuns = 0;
void CountRun(void*) { ++callbackRuns; }

PROGRAM_TEST(TextModeKeepsQuarterCells) {
    StartHeadlessSession(kIdleScript);
    CHECK_EQ(InitPointer(), 1);
    CHECK_EQ(VideoMode, kTextMode);
    SetPointerPos(10, 5);
    CHECK_EQ(Pointer.x, 42);
    CHECK_EQ(Pointer.y, 22);
    Pointer.SetPos(44, 24);  // drifted within the cell
    SetPointerPos(10, 5);
    CHECK_EQ(Pointer.x, 44);
    CHECK_EQ(Pointer.y, 24);
    const State s = Poll();
    CHECK_EQ(s.x, 11);
    CHECK_EQ(s.y, 6);
    // Limits set in text mode change nothing; the pixel limits stay.
    SetPointerLimits(5, 5, 10, 10);
    CHECK_EQ(Pointer.limitX1, 0);
    CHECK_EQ(Pointer.limitX2, 319);
    CHECK_EQ(Pointer.limitY2, 199);
}

PROGRAM_TEST(CallbacksRunOncePerNewTick) {
    StartHeadlessSession(kIdleScript);
    InitPointer();
    Timer.AddCallback(CountRun, nullptr);
    PassTicks(1);
    Poll();
    const int afterFirst = callbackRuns;
    CHECK_EQ(afterFirst, 1);
    Poll();  // within the same tick
    CHECK_EQ(callbackRuns, afterFirst);
    PassTicks(5);
    Poll();
    CHECK_EQ(callbackRuns, afterFirst + 1);
    CHECK_EQ(Timer.lastTickSeen, TickCount);
}

PROGRAM_TEST(MouseMovesAndClicksThePointer) {
    StartHeadlessSession(kIdleScript);
    CHECK_EQ(InitPointer(), 1);
    CHECK_EQ(MousePresent, 1);
    SetGraphicsMode();
    SetPointerPos(100, 100);
    MouseMoveBy(3, -3);  // a unit right (1 mickey kept), a unit up (1 kept)
    CHECK_EQ(Pointer.x, 101);
    CHECK_EQ(Pointer.y, 99);
    MouseMoveBy(3, -1);  // two more right; up to one step is carried up
    CHECK_EQ(Pointer.x, 103);
    CHECK_EQ(Pointer.y, 99);
    MouseMoveBy(-2000, 0);  // held at the left limit
    CHECK_EQ(Pointer.x, 0);

    MouseSetButtons(1);
    State s = Poll();
    CHECK_EQ(s.buttons, 1);
    CHECK_EQ(ButtonLatch, 1);
    MouseSetButtons(3);
    CHECK_EQ(Poll().buttons, 3);
    MouseSetButtons(0);
    CHECK_EQ(Poll().buttons, 0);
    s = Poll();
    CHECK_EQ(s.x, 0);
    CHECK_EQ(s.y, 99);
}

PROGRAM_TEST(PlatformFollowsThePointerInItsOwnUnits) {
    StartHeadlessSession(kIdleScript);
    InitPointer();
    int mx = 0, my = 0;
    SetPointerPos(10, 5);  // text mode: quarter cells (42, 22)
    CHECK_EQ(MickeysTowards(42, 30, &mx, &my), true);
    CHECK_EQ(mx, 0);
    CHECK_EQ(my, 16);
    SetGraphicsMode();
    SetPointerPos(200, 50);
    // The platform's mickeys may leave the pointer a unit short of a move to
    // the left or up; its next event mends that.
    for (int event = 0; event < 2; ++event) {
        MickeysTowards(150, 120, &mx, &my);
        MouseMoveBy(mx, my);
    }
    CHECK_EQ(Pointer.x, 150);
    CHECK_EQ(Pointer.y, 120);
}

PROGRAM_TEST(JoystickButtonsReachTheStateWhileAMouseMovesThePointer) {
    StartHeadlessSession(kIdleScript);
    Machine& m = TheMachine();
    m.joystickPresent = true;
    m.stickX = m.stickY = 300;
    CHECK_EQ(InitPointer(), 1);
    SetGraphicsMode();
    SetPointerPos(100, 100);
    m.stickButtons = 1;
    m.stickX = 100;  // pushed hard left: only the mouse moves the pointer
    PassTicks(1);
    State s = Poll();
    CHECK_EQ(s.buttons, 1);
    CHECK_EQ(s.x, 100);
    PassTicks(1);
    CHECK_EQ(Poll().buttons, 1);  // until something changes
    MouseSetButtons(2);
    MouseSetButtons(0);
    CHECK_EQ(Poll().buttons, 0);  // the mouse's release replaced the latch
}

PROGRAM_TEST(JoystickAloneMovesThePointerBeforeItIsRedrawn) {
    StartHeadlessSession(kIdleScript);
    Machine& m = TheMachine();
    m.mouseInstalled = false;
    m.joystickPresent = true;
    m.stickX = m.stickY = 300;
    CHECK_EQ(InitPointer(), 1);
    CHECK_EQ(MousePresent, 0);
    SetGraphicsMode();
    SetPointerPos(100, 100);
    ShowPointer(1);
    m.stickX = 249;  // first push past the dead zone: full speed
    PassTicks(1);
    const State s = Poll();
    CHECK_EQ(s.x, 90);
    CHECK_EQ(s.y, 100);
    // The joystick's tick runs before the pointer's redraw in the same
    // tick, so the arrow is already drawn at the new place.
    CHECK_EQ(Pointer.drawnX, 90);
    CHECK_EQ(GraphicsMemory()[100 * 320 + 90], 15);
    m.stickButtons = 1;  // held: no mouse to wait for
    PassTicks(1);
    CHECK_EQ(Poll().buttons, 1);
    CHECK_EQ(WaitPointerRelease(), 1);
}

PROGRAM_TEST(NoMouseAndNoJoystickFindsNothing) {
    StartHeadlessSession(kIdleScript);
    TheMachine().mouseInstalled = false;
    TheMachine().joystickPresent = false;
    CHECK_EQ(InitPointer(), 0);
    CHECK_EQ(MousePresent, 0);
}

PROGRAM_TEST(ShowPointerDrawsOnlyInGraphicsMode) {
    StartHeadlessSession(kIdleScript);
    InitPointer();
    SetGraphicsMode();
    SetPointerPos(10, 10);
    CHECK_EQ(ShowPointer(1), 1);
    CHECK_EQ(ShowPointer(2), 1);
    CHECK_EQ(GraphicsMemory()[10 * 320 + 10], 15);
    CHECK_EQ(ShowPointer(0), 1);
    CHECK_EQ(GraphicsMemory()[10 * 320 + 10], 0);
    ShowPointer(1);
    SetTextMode();
    CHECK_EQ(ShowPointer(2), 0);
    CHECK_EQ(ShowPointer(1), 0);
    CHECK_EQ(Pointer.visible, 0);
}

// WaitPointerRelease polls through a service point, where the script's
// release reaches the program; a poll loop without one would never end.
PROGRAM_TEST(WaitPointerReleaseLetsTheReleaseArrive) {
    StartHeadlessSession("release\nwait 100000\n");
    InitPointer();
    SetGraphicsMode();
    MouseSetButtons(1);  // held when the wait begins
    CHECK_EQ(WaitPointerRelease(), 1);
    CHECK_EQ(Poll().buttons, 0);
}

}  // namespace
