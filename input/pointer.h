// The pointer facade: the one way every screen uses the pointer. Positions
// are pixels in mode 13h and character cells in text mode; button bit 0 is
// the left mouse button or joystick button 1, bit 1 the right button or
// joystick button 2, bit 2 the middle button.
#pragma once
#include <cstdint>

// Mouse state copied by InitPointer: non-zero when a mouse driver answered.
extern int16_t MousePresent;
// Button state of the most recent button event of either device.
extern volatile int16_t ButtonLatch;

int16_t InitPointer();
int16_t ShowPointer(int16_t mode);  // 0 hide, 1 show, 2 ask
int16_t SetPointerPos(int16_t x, int16_t y);
int16_t GetPointerState(int16_t* x, int16_t* y, int16_t* buttons);
int16_t SetPointerLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t WaitPointerRelease();
