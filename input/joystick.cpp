/*
 * Reads joystick A on the game port by counting how long each axis bit stays set, and turns the
 * counts into pointer steps. Calibrate takes the resting reading as the centre and registers Tick
 * with the timer only when a stick answers; each Tick widens the travel seen, stores both steps in
 * PointerDelta, moves the listening pointers and latches button changes.
 */
#include "input/joystick.h"

#include "input/listeners.h"
#include "input/pointer.h"
#include "input/pointer_delta.h"
#include "platform/gameport.h"

void ReadJoystick(uint16_t* x, uint16_t* y, int16_t* buttons) {
    *x = 0xFFFF;
    *y = 0xFFFF;
    *buttons = -1;
    uint8_t port = GamePortRead();
    if (port == 0xFF) return;
    *x = 0;
    *y = 0;
    // The port is not a service point: nothing interrupts the counting.
    GamePortWrite(0);
    // The write before the loop starts the axis timing; each bit reads 1 until its axis times out,
    // so a count stays within 0..768.
    for (int poll = 0; poll < kJoystickMaxPolls; ++poll) {
        port = GamePortRead();
        if (port & 0x01) ++*x;
        if (port & 0x02) ++*y;
        // port keeps this last reading, whose bits 4 and 5 (0 while held) become button bits 0 and
        // 1, e.g. bit 4 clear and bit 5 set give 1.
        if ((port & 0x03) == 0) break;
    }
    // Button bits read 0 while held.
    *buttons = static_cast<int16_t>((~port >> 4) & 0x03);
}

int16_t JoyStickClass::Calibrate(TimerClass& timer) {
    ReadJoystick(&centreX, &centreY, &buttons);
    if (centreX == 0xFFFF || centreY == 0xFFFF) {
        present = 0;
        return 0;
    }
    present = 1;
    divisorX = kJoystickGrades;
    divisorY = kJoystickGrades;
    // The travel starts at 50 counts each side, a grade of 5 counts, until readings widen it.
    minimumX = static_cast<uint16_t>(centreX - kJoystickDeadZone);
    minimumY = static_cast<uint16_t>(centreY - kJoystickDeadZone);
    maximumX = static_cast<uint16_t>(centreX + kJoystickDeadZone);
    maximumY = static_cast<uint16_t>(centreY + kJoystickDeadZone);
    timer.AddCallback(TickCallback, this);
    return 1;
}

// The step of one axis: nothing within 50 counts of the centre; beyond, the
// deflection in grades of a tenth of the travel seen so far on that side.
static int16_t AxisStep(uint16_t count, uint16_t centre, uint16_t minimum, uint16_t maximum, uint16_t divisor) {
    uint16_t range = 0;
    uint16_t deflection = 0;
    int sign = 0;
    if (count < centre - kJoystickDeadZone) {
        range = static_cast<uint16_t>(centre - minimum);
        deflection = static_cast<uint16_t>(centre - count);
        sign = -1;
    } else if (count > centre + kJoystickDeadZone) {
        range = static_cast<uint16_t>(maximum - centre);
        deflection = static_cast<uint16_t>(count - centre);
        sign = 1;
    }
    // Centre 300, seen maximum 400, count 380: unit 100 / 10 = 10, deflection 80, step 8. A range
    // under 10 gives unit 0 and step 0.
    const uint16_t unit = divisor != 0 ? static_cast<uint16_t>(range / divisor) : 10000;
    const int step = unit != 0 ? deflection / unit : 0;
    return static_cast<int16_t>(step * sign);
}

void JoyStickClass::Tick() {
    uint16_t x, y;
    int16_t b;
    ReadJoystick(&x, &y, &b);
    // Bounds are widened before the steps, so deflection never exceeds range.
    if (x > maximumX) maximumX = x;
    if (x < minimumX) minimumX = x;
    if (y > maximumY) maximumY = y;
    if (y < minimumY) minimumY = y;
    PointerDelta.dx = AxisStep(x, centreX, minimumX, maximumX, divisorX);
    PointerDelta.dy = AxisStep(y, centreY, minimumY, maximumY, divisorY);
    MoveListeners(listeners);
    // ButtonLatch is written only when the buttons change, not on every tick they are held.
    if (b != buttons) {
        ButtonLatch = static_cast<int16_t>(b & 0xFF);
        buttons = b;
    }
}

void JoyStickClass::TickCallback(void* joystick) { static_cast<JoyStickClass*>(joystick)->Tick(); }

void JoyStickClass::AddListener(CursorClass* pointer) { AddPointerListener(listeners, pointer); }
