// Mouse driver events and the game port's one-shot counting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/gameport.h"
#include "platform/mouse.h"

namespace {

// One handler call as the tests record it: the event bits that fired, the button state, and the
// running horizontal and vertical counts at that moment.
struct Event {
    uint16_t mask;
    uint16_t buttons;
    int16_t x;
    int16_t y;
    bool operator==(const Event&) const = default;
};
// Shared by every MouseDriver test; each one clears it after starting its session and before it
// moves or presses anything, so only that test's calls are compared.
std::vector<Event> events;

// Passed to MouseDriverSetHandler; it only appends, so the vector keeps the events in the order
// the driver delivered them.
void Record(uint16_t mask, uint16_t buttons, int16_t x, int16_t y) { events.push_back({mask, buttons, x, y}); }

TEST(MouseDriver, CallsTheHandlerForTheEventsInItsMaskWithRunningCounts) {
    StartHeadlessSession("");
    // 0xFFFF is the reset's answer when a driver is present; AbsentWhenVortaleMouseIsNone shows
    // the 0 given when there is none.
    ASSERT_EQ(MouseDriverReset(), 0xFFFF);
    events.clear();
    // 0x7F covers every bit in the expected list, from movement (0x01) to middle release (0x40).
    MouseDriverSetHandler(0x7F, Record);
    MouseMoveBy(3, -2);
    MouseMoveBy(1, -1);
    MouseSetButtons(1);  // left down
    MouseSetButtons(3);  // right down too
    MouseSetButtons(0);  // both up
    MouseSetButtons(4);  // middle down
    MouseSetButtons(0);
    // Moves sum to 3,-2 and then 4,-3, and button events carry the counts as they stand. Going
    // from 3 to 0 lets go of both buttons in one change, so a single call carries both release
    // bits: 0x04 | 0x10 = 0x14.
    const std::vector<Event> expected = {
        {0x01, 0, 3, -2}, {0x01, 0, 4, -3}, {0x02, 1, 4, -3}, {0x08, 3, 4, -3},
        {0x14, 0, 4, -3}, {0x20, 4, 4, -3}, {0x40, 0, 4, -3},
    };
    EXPECT_EQ(events, expected);
}

TEST(MouseDriver, EventsOutsideTheMaskOnlyUpdateTheDriver) {
    StartHeadlessSession("");
    MouseDriverReset();
    events.clear();
    MouseDriverSetHandler(0x01, Record);  // movement only
    MouseSetButtons(1);
    MouseSetButtons(0);
    EXPECT_TRUE(events.empty());
    // This press is not reported, yet it still sets the state that the next movement event
    // carries.
    MouseSetButtons(2);
    MouseMoveBy(-5, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Event{0x01, 2, -5, 0}));  // the buttons as they stand
}

TEST(MouseDriver, CountsWrapAt16BitsAndResetClearsThemAndTheHandler) {
    StartHeadlessSession("");
    MouseDriverReset();
    events.clear();
    MouseDriverSetHandler(0x7F, Record);
    // Counts are 16-bit: 32767 + 2 wraps to -32767 and -32768 - 1 wraps to 32767, as the last
    // event shows.
    MouseMoveBy(32767, -32768);
    MouseMoveBy(2, -1);
    EXPECT_EQ(events.back(), (Event{0x01, 0, -32767, 32767}));
    // Reset zeroes both counts and drops the handler, so the move after it reaches nobody.
    EXPECT_EQ(MouseDriverReset(), 0xFFFF);
    EXPECT_EQ(TheMachine().mickeysX, 0);
    EXPECT_EQ(TheMachine().mickeysY, 0);
    events.clear();
    MouseMoveBy(1, 1);
    EXPECT_TRUE(events.empty());
}

TEST(MouseDriver, AbsentWhenVortaleMouseIsNone) {
    // The setting is read when the session starts, so unsetting it straight after still leaves
    // this session without a driver; the second session below has one again.
    setenv("VORTALE_MOUSE", "none", 1);
    StartHeadlessSession("");
    unsetenv("VORTALE_MOUSE");
    EXPECT_EQ(MouseDriverReset(), 0);
    events.clear();
    MouseDriverSetHandler(0x7F, Record);
    MouseMoveBy(4, 4);
    MouseSetButtons(1);
    EXPECT_TRUE(events.empty());
    StartHeadlessSession("");
    EXPECT_EQ(MouseDriverReset(), 0xFFFF);
}

// ReadJoystick as the programs do it: start the one-shots, count the reads
// while each axis bit is set.
void ReadStick(int* x, int* y, int* buttons) {
    *x = *y = *buttons = -1;
    // 0xFF before any write means no stick, and all three outputs stay -1.
    if (GamePortRead() == 0xFF) return;
    *x = *y = 0;
    // Any write starts the one-shots; the reads after it count while the axis bits stay set.
    GamePortWrite(0);
    uint8_t value = 0;
    // At most 768 reads, so an axis held longer is cut to 768, as the stickX = 1000 case shows.
    for (int i = 0; i < 768; ++i) {
        value = GamePortRead();
        if (value & 1) ++*x;
        if (value & 2) ++*y;
        // Stops once both axis bits have dropped; the last value read then gives the buttons.
        if (!(value & 3)) break;
    }
    *buttons = (~value >> 4) & 3;
}

TEST(GamePort, ReadsFFhWithoutAJoystickAndCountsWithOne) {
    StartHeadlessSession("");
    EXPECT_EQ(GamePortRead(), 0xFF);
    int x, y, b;
    ReadStick(&x, &y, &b);
    EXPECT_EQ(x, -1);

    // The two numbers become the X and Y counts the one-shots run for, so the reads come out as
    // 120 and 340.
    setenv("VORTALE_JOYSTICK", "120,340", 1);
    StartHeadlessSession("");
    unsetenv("VORTALE_JOYSTICK");
    ReadStick(&x, &y, &b);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);
    EXPECT_EQ(b, 0);
    // The one-shots have run out: the axis bits read 0 until restarted.
    EXPECT_EQ(GamePortRead() & 3, 0);
    // Button bits read low when pressed, so the inverted bits in ReadStick turn stickButtons 2
    // back into 2.
    TheMachine().stickButtons = 2;
    TheMachine().stickX = 1000;  // past the programs' 768 reads
    ReadStick(&x, &y, &b);
    EXPECT_EQ(x, 768);
    EXPECT_EQ(b, 2);
}

TEST(GamePort, BadJoystickSettingsMeanNoJoystick) {
    // Rejected in turn: a single value, a non-digit, an empty second value, a negative value, a
    // value too large, and three values.
    for (const char* setting : {"120", "x,5", "5,", "-1,5", "70000,5", "1,2,3"}) {
        setenv("VORTALE_JOYSTICK", setting, 1);
        StartHeadlessSession("");
        EXPECT_EQ(GamePortRead(), 0xFF) << setting;
    }
    unsetenv("VORTALE_JOYSTICK");
}

}  // namespace
