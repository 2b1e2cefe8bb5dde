#include "input/mouse.h"

#include "input/globals.h"
#include "input/listeners.h"
#include "input/pointer.h"
#include "platform/mouse.h"

MouseReport MouseLastReport;

MouseClass::~MouseClass() {
    if (state != kMouseAbsent) MouseDriverReset();
}

uint8_t MouseClass::Reset() {
    state = kMouseResetting;
    const uint16_t answer = MouseDriverReset();
    if (answer == 0) {
        state = kMouseAbsent;
    } else if (answer == 0xFFFF) {
        stepX = 2;
        stepY = 2;
        MouseDriverSetHandler(kMouseEventMask, EventHandler);
        state = kMouseInstalled;
    }
    return state;
}

// 16-bit two's-complement difference a - b, so the driver's count may wrap.
static int16_t Difference(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b));
}

// Whole steps of one axis: a unit for each full step the count has risen
// above the consumed count (the rest carried), and a unit back each time it
// has fallen more than one step below it (up to one step carried).
static int16_t AxisUnits(int16_t count, int16_t& consumed, int16_t step) {
    int16_t delta = 0;
    if (step <= 0) return 0;  // no driver installed yet: nothing to convert
    while (Difference(count, consumed) >= step) {
        consumed = static_cast<int16_t>(consumed + step);
        ++delta;
    }
    while (Difference(consumed, count) > step) {
        consumed = static_cast<int16_t>(consumed - step);
        --delta;
    }
    return delta > 1000 ? 0 : delta;
}

void MouseClass::Motion(int16_t mickeysX, int16_t mickeysY) {
    const int16_t dx = AxisUnits(mickeysX, consumedX, stepX);
    const int16_t dy = AxisUnits(mickeysY, consumedY, stepY);
    PointerDelta.dx = dx;
    PointerDelta.dy = dy;
    MoveListeners(listeners);
}

void MouseClass::AddListener(CursorClass* pointer) { AddPointerListener(listeners, pointer); }

void MouseClass::EventHandler(uint16_t mask, uint16_t buttons, int16_t mickeysX, int16_t mickeysY) {
    MouseLastReport.buttons = static_cast<int16_t>(buttons);
    MouseLastReport.mickeysX = mickeysX;
    MouseLastReport.mickeysY = mickeysY;
    if (mask & 0x01) Input.mouse.Motion(mickeysX, mickeysY);
    if (mask & 0x7E) ButtonLatch = static_cast<int16_t>(buttons & 0xFF);
}
