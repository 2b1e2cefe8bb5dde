// The host's mouse and joystick as the virtual PC's mouse driver and game
// port see them.
#pragma once
#include <cstdint>

// The host pointer is at (x, y) of the window: the program's pointer is
// sent the movement that brings it there.
void HostPointerAt(int x, int y);
// The host reports its pointer at (x, y) of the window: as HostPointerAt,
// but only once the pointer has left the place where the window first saw
// it after appearing.
void HostPointerMoved(int x, int y);
// The window appears (opens, or comes back): the next place the host
// reports its pointer is where it rests.
void ForgetHostPointer();
// Host buttons held: bit 0 left, bit 1 right, bit 2 middle.
void HostButtons(uint16_t buttons);
// Tells the program the button changes that are due. Returns when the next
// one falls due, or 0 when none is waiting.
uint64_t TellButtons(uint64_t now);
// Opens the first joystick, if any, and puts it on the game port.
void OpenJoystick();
// Reads the joystick's axes and buttons into the game port.
void ReadJoystick();
