// The BIOS tick count kept by the timer tick handler.
#pragma once
#include <cstdint>

// Ticks (about 18.2 a second) since TimerClass::Install. Only the tick
// handler writes it.
extern volatile uint32_t TickCount;
