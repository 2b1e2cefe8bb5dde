// The mouse's conversion of the driver's running 16-bit mickey counts into
// pointer units: the carry to the right and down, the larger carry to the
// left and up, the wrap of the driver's count and the limit on big moves.
#include <gtest/gtest.h>

#include <vector>

#include "input/cursor.h"
#include "input/mouse.h"
#include "input/pointer_delta.h"
#include "input/timer.h"

namespace {

struct MotionCase {
    const char* name;
    int16_t start;                // consumed count before the events
    std::vector<int16_t> counts;  // the driver's running count at each event
    std::vector<int16_t> deltas;  // the units given by each event
    int16_t consumed;             // consumed count afterwards
};

class MouseMotionTest : public ::testing::TestWithParam<MotionCase> {};

// Both axes see the same counts, so each case checks x and y alike, and a
// listening pointer moves by the sum of the deltas.
TEST_P(MouseMotionTest, TurnsMickeysIntoUnits) {
    const MotionCase& c = GetParam();
    TimerClass timer;
    ScreenSurface surface;
    CursorClass pointer(&surface, timer);
    pointer.SetLimits(-32768, -32768, 32767, 32767);
    pointer.SetPos(0, 0);
    MouseClass mouse;
    mouse.stepX = mouse.stepY = 2;
    mouse.consumedX = mouse.consumedY = c.start;
    mouse.AddListener(&pointer);
    int total = 0;
    for (size_t i = 0; i < c.counts.size(); ++i) {
        mouse.Motion(c.counts[i], c.counts[i]);
        EXPECT_EQ(PointerDelta.dx, c.deltas[i]) << "event " << i;
        EXPECT_EQ(PointerDelta.dy, c.deltas[i]) << "event " << i;
        total += c.deltas[i];
    }
    EXPECT_EQ(mouse.consumedX, c.consumed);
    EXPECT_EQ(mouse.consumedY, c.consumed);
    EXPECT_EQ(pointer.x, total);
    EXPECT_EQ(pointer.y, total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseMotionTest,
    ::testing::Values(
        // 3 right: one unit, 1 mickey kept; 3 more: two more units.
        MotionCase{"RightCarriesTheRest", 0, {3, 6}, {1, 2}, 6},
        // 2 left: nothing; one more: one unit left.
        MotionCase{"LeftCarriesAFullStep", 0, {-2, -3}, {0, -1}, -2},
        MotionCase{"BackAndForthWithinAStep", 0, {1, 0, -1, -2, 0}, {0, 0, 0, 0, 0}, 0},
        MotionCase{"LargeMoveLeft", 0, {-2004}, {-1001}, -2002},  // negative deltas are not limited
        // More than 1000 units is taken as a glitch: no movement, but the
        // consumed count has moved on.
        MotionCase{"OverAThousandUnitsIsDropped", 0, {2002, 2004}, {0, 1}, 2004},
        // The driver's count wraps from 32767 to -32768: still a move right.
        MotionCase{"CountWrapsRight", 32766, {-32768, -32766}, {1, 1}, -32766},
        MotionCase{"CountWrapsLeft", -32767, {32766}, {-1}, 32767}),
    [](const ::testing::TestParamInfo<MotionCase>& param) { return std::string(param.param.name); });

}  // namespace
