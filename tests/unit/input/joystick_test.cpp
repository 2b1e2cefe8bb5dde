// The joystick on the game port: the counting read, the calibration, the
// dead zone, the speed grades and the buttons.
#include <gtest/gtest.h>

#include <vector>

#include "input/cursor.h"
#include "input/joystick.h"
#include "input/pointer.h"
#include "input/pointer_delta.h"
#include "input/timer.h"
#include "platform/common/machine.h"
#include "tests/support/fixture.h"

namespace {

class JoystickTest : public probe::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        Stick(300, 300, 0);
    }
    static void Stick(uint16_t x, uint16_t y, uint8_t buttons) {
        Machine& m = TheMachine();
        m.joystickPresent = true;
        m.stickX = x;
        m.stickY = y;
        m.stickButtons = buttons;
    }
};

TEST_F(JoystickTest, ReadCountsTheOneShotsAndInvertsTheButtons) {
    uint16_t x, y;
    int16_t buttons;
    Stick(123, 456, 0x02);
    ReadJoystick(&x, &y, &buttons);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    EXPECT_EQ(buttons, 2);

    Stick(1000, 5, 0x01);  // an axis that does not settle stops at 768 polls
    ReadJoystick(&x, &y, &buttons);
    EXPECT_EQ(x, 768);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(buttons, 1);
}

TEST_F(JoystickTest, NoJoystickReadsMinusOneAndCalibrationFails) {
    TheMachine().joystickPresent = false;
    uint16_t x, y;
    int16_t buttons;
    ReadJoystick(&x, &y, &buttons);
    EXPECT_EQ(x, 0xFFFF);
    EXPECT_EQ(y, 0xFFFF);
    EXPECT_EQ(buttons, -1);

    TimerClass timer;
    JoyStickClass joystick;
    EXPECT_EQ(joystick.Calibrate(timer), 0);
    EXPECT_EQ(joystick.present, 0);
    EXPECT_EQ(timer.callbacks.head, nullptr);  // no tick registered
}

// Per tick: where the stick is and the step the pointer takes.
struct StickStep {
    uint16_t x, y;
    int16_t dx, dy;
};
struct StickCase {
    const char* name;
    std::vector<StickStep> steps;
};

class JoystickStepTest : public JoystickTest, public ::testing::WithParamInterface<StickCase> {};

// The stick rests at (300, 300) at calibration; each tick of the timer reads
// it and moves a listening pointer.
TEST_P(JoystickStepTest, MovesThePointer) {
    TimerClass timer;
    ScreenSurface surface;
    CursorClass pointer(&surface, timer);
    pointer.SetLimits(-30000, -30000, 30000, 30000);
    JoyStickClass joystick;
    ASSERT_EQ(joystick.Calibrate(timer), 1);
    EXPECT_EQ(joystick.minimumX, 250);
    EXPECT_EQ(joystick.maximumY, 350);
    joystick.AddListener(&pointer);
    int16_t x = 0, y = 0;
    for (const StickStep& s : GetParam().steps) {
        Stick(s.x, s.y, 0);
        joystick.Tick();
        x = static_cast<int16_t>(x + s.dx);
        y = static_cast<int16_t>(y + s.dy);
        EXPECT_EQ(PointerDelta.dx, s.dx) << "stick " << s.x << "," << s.y;
        EXPECT_EQ(PointerDelta.dy, s.dy) << "stick " << s.x << "," << s.y;
        EXPECT_EQ(pointer.x, x);
        EXPECT_EQ(pointer.y, y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickStepTest,
    ::testing::Values(
        // 50 counts either side of the centre, the limits included, move nothing.
        StickCase{"DeadZone", {{300, 300, 0, 0}, {250, 350, 0, 0}, {350, 250, 0, 0}}},
        // A first push just past the dead zone gives full speed: the range
        // seen so far is the push itself.
        StickCase{"FirstPushIsFullSpeed", {{249, 300, -10, 0}, {249, 300, -10, 0}, {300, 351, 0, 10}}},
        // Once the travel has been seen, speed grows with the deflection in
        // tenths of it: 200 counts of travel make grades of 20.
        StickCase{"GradesOfTheTravelSeen",
                  {{100, 500, -10, 10}, {249, 351, -2, 2}, {200, 400, -5, 5}, {140, 460, -8, 8}}}),
    [](const ::testing::TestParamInfo<StickCase>& param) { return std::string(param.param.name); });

TEST_F(JoystickTest, ButtonChangesReachTheLatch) {
    TimerClass timer;
    JoyStickClass joystick;
    ASSERT_EQ(joystick.Calibrate(timer), 1);
    ButtonLatch = 4;  // a mouse event set it; an unchanged stick leaves it
    timer.RunCallbacks();
    EXPECT_EQ(ButtonLatch, 4);
    Stick(300, 300, 0x01);
    timer.RunCallbacks();
    EXPECT_EQ(ButtonLatch, 1);
    EXPECT_EQ(joystick.buttons, 1);
    Stick(300, 300, 0x00);
    timer.RunCallbacks();
    EXPECT_EQ(ButtonLatch, 0);
}

}  // namespace
