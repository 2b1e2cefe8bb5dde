#include "input/pointer.h"

#include <new>

#include "input/globals.h"
#include "input/ticks.h"
#include "platform/mouse.h"
#include "platform/timer.h"
#include "video/modes.h"
#include "workarea/out_of_memory.h"

int16_t MousePresent = 0;
volatile int16_t ButtonLatch = 0;

// Where the pointer is in its own units (pixels in mode 13h, quarter cells
// in text mode), for the platform to turn host pointer positions into
// mickeys.
static void PointerPosition(int16_t* x, int16_t* y) {
    *x = Pointer.x;
    *y = Pointer.y;
}

int16_t InitPointer() {
    std::set_new_handler(NewHandlerMessage);
    Timer.Install();
    InitMode13Surface(Surface);
    DefaultShapeHolder.shape = DefaultArrow;
    Pointer.SetShape(&DefaultShapeHolder);
    Pointer.hotX = 1;
    Pointer.hotY = 0;
    // The pixel limits are set as in mode 13h and stay in force in text
    // mode, in which the programs start.
    VideoMode = kGraphicsMode;
    Pointer.SetLimits(0, 0, 319, 199);
    VideoMode = kTextMode;
    Input.Init();
    // Only one device moves the pointer.
    if (Input.mouse.state != kMouseAbsent)
        Input.mouse.AddListener(&Pointer);
    else
        Input.joystick.AddListener(&Pointer);
    MouseSetPositionSource(PointerPosition);
    MousePresent = Input.mouse.state;
    return (Input.mouse.state != kMouseAbsent || Input.joystick.present) ? 1 : 0;
}

int16_t ShowPointer(int16_t mode) {
    if (VideoMode != kGraphicsMode) {
        Pointer.visible = 0;
        return 0;
    }
    switch (mode) {
        case 0: Pointer.Hide(); break;
        case 1: Pointer.Show(); break;
        case 2: return Pointer.visible;
        default: break;
    }
    return 1;
}

int16_t SetPointerPos(int16_t x, int16_t y) {
    if (VideoMode == kGraphicsMode) {
        Pointer.SetPos(x, y);
        return 1;
    }
    // Text mode: the position is kept in quarter cells; a position already
    // inside the cell (edges included) is kept so that a small movement
    // within it is not undone.
    const int16_t cellX = static_cast<int16_t>(x * 4);
    const int16_t cellY = static_cast<int16_t>(y * 4);
    const int16_t px = Pointer.x;
    const int16_t py = Pointer.y;
    if (cellX <= px && px <= cellX + 4 && cellY <= py && py <= cellY + 4) return 1;
    Pointer.SetPos(static_cast<int16_t>(cellX + 2), static_cast<int16_t>(cellY + 2));
    return 1;
}

int16_t GetPointerState(int16_t* x, int16_t* y, int16_t* buttons) {
    // Lets the platform deliver pending timer ticks and mouse events.
    ServicePoint();
    const uint32_t now = TickCount;
    if (now > Timer.lastTickSeen) {
        Timer.lastTickSeen = now;
        Timer.RunCallbacks();
    }
    int16_t px = Pointer.x;
    int16_t py = Pointer.y;
    int16_t state = Input.mouse.state != kMouseAbsent ? MouseLastReport.buttons : 0;
    state = static_cast<int16_t>(state | ButtonLatch);
    if (VideoMode == kTextMode) {
        px = static_cast<int16_t>(px >> 2);
        py = static_cast<int16_t>(py >> 2);
    }
    *x = px;
    *y = py;
    *buttons = state;
    return 1;
}

int16_t SetPointerLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (VideoMode == kGraphicsMode) Pointer.SetLimits(x1, y1, x2, y2);
    return 1;
}

int16_t WaitPointerRelease() {
    if (MousePresent == 0) return 1;
    int16_t x, y, buttons;
    do {
        GetPointerState(&x, &y, &buttons);
    } while (buttons != 0);
    return 1;
}
