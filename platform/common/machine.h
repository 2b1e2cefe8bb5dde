// The state of the virtual PC, shared by the platform's services and its two
// back ends. Nothing above platform/ includes this header.
#pragma once
#include <cstdint>

#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/video.h"

// Program clock: one BIOS tick is 65536 / 1193182 s.
constexpr uint64_t kTickMicros = 54925;     // rounded; ticks are placed exactly by TickTime()
constexpr uint64_t kRetraceMicros = 14286;  // 70 Hz frame
constexpr int kKeyBufferSize = 15;          // the BIOS type-ahead buffer

struct Machine {
    // Video.
    uint8_t text[kTextMemorySize];
    uint8_t graphics[kGraphicsMemorySize];
    uint8_t dac[768];          // 6-bit red, green, blue per register
    uint8_t dacIndex = 0;      // port 3C8h
    uint8_t dacComponent = 0;  // 0..2: which of r, g, b comes next on 3C9h
    uint8_t dacLatch[3] = {};
    uint8_t videoMode = 3;
    int cursorColumn = 0;
    int cursorRow = kTextRows;  // the shell leaves the cursor hidden; a mode set puts it at (0, 0)
    uint32_t videoChanges = 0;  // bumped by every mode set and DAC write

    // Keyboard.
    uint16_t keys[kKeyBufferSize] = {};
    int keyHead = 0;
    int keyCount = 0;
    uint8_t shiftFlags = 0;

    // Clock: microseconds of the program's clock since start.
    uint64_t clockMicros = 0;
    uint64_t ticksDelivered = 0;
    uint32_t startSecondOfDay = 0;
    InterruptHandler tickVector = nullptr;
    bool inTick = false;

    // Mouse driver.
    bool mouseInstalled = true;
    MouseEventHandler mouseHandler = nullptr;
    uint16_t mouseMask = 0;
    uint16_t mouseButtons = 0;
    int16_t mickeysX = 0;
    int16_t mickeysY = 0;
    PointerPositionSource pointerSource = nullptr;

    // Game port (stick A).
    bool joystickPresent = false;
    uint16_t stickX = 0;
    uint16_t stickY = 0;
    uint8_t stickButtons = 0;  // bit 0 button 1, bit 1 button 2 held
    uint16_t oneShotX = 0;     // reads left with the axis bit set
    uint16_t oneShotY = 0;

    // Closing the window.
    UnsavedQuery unsavedQuery = nullptr;
    int quitCode = 0;
};

Machine& TheMachine();

// The program clock moves on to `micros` (never backwards); every BIOS tick
// passed on the way calls the interrupt 1Ch vector once.
void AdvanceClockTo(uint64_t micros);
// Microsecond of the program clock at which tick number n (1-based) falls.
uint64_t TickTime(uint64_t n);

// Input arriving from a back end.
void PushKeyWord(uint16_t word);               // dropped when the buffer is full
void MouseMoveBy(int mickeysX, int mickeysY);  // movement event to the handler
void MouseSetButtons(uint16_t buttons);        // press/release events to the handler
// Mickeys that bring the program's pointer to (x, y) in its units; false
// when the program has not told where its pointer is.
bool MickeysTowards(int x, int y, int* mickeysX, int* mickeysY);

// Colour register n as 8-bit (v << 2 | v >> 4).
void DacRgb8(int n, uint8_t rgb[3]);
