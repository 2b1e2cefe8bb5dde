// Host events: keys, mouse, window changes and the close request.
#pragma once
#include <cstdint>

// Handles every event waiting, and reads the joystick.
void PumpEvents(uint64_t now);
// Sleeps until an event arrives or `until` (microseconds of the program
// clock) passes; handles the events. Returns true when an event came.
bool WaitForEvents(uint64_t until);
