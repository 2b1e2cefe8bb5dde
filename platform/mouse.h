// Mouse driver (interrupt 33h) of the virtual PC.
#pragma once
#include <cstdint>

// Called by the driver at interrupt time: condition mask (bit 0 movement,
// bits 1..6 press and release of left, right, middle), button state, and the
// driver's running 16-bit horizontal and vertical mickey counts.
using MouseEventHandler = void (*)(uint16_t mask, uint16_t buttons, int16_t mickeysX, int16_t mickeysY);

// Function 00h: FFFFh when a mouse driver is installed, 0 when not. Also
// removes any event handler and zeroes the mickey counts.
uint16_t MouseDriverReset();
// Function 0Ch: install the event handler for the events in the mask.
void MouseDriverSetHandler(uint16_t mask, MouseEventHandler handler);

// The program's pointer position in its own units (pixels in mode 13h,
// quarter cells in text mode). The back ends read it to turn an absolute
// host pointer position (or a scripted `move`) into mickeys, so that the
// program's pointer follows the host pointer without drift.
using PointerPositionSource = void (*)(int16_t* x, int16_t* y);
void MouseSetPositionSource(PointerPositionSource source);
