// BIOS timer and DOS clock of the virtual PC.
//
// Interrupts are delivered only at service points (keyboard tests and
// reads, pointer polls, delays, retrace waits, tick and time reads), so code
// above the platform never runs concurrently with a handler.
#pragma once
#include <cstdint>

using InterruptHandler = void (*)();

// Interrupt 1Ch (user timer tick), reached through DOS functions 35h/25h.
// The handler runs 18.2065 times per second of the program's clock. The
// vector at start-up is a handler that does nothing; it is never null.
InterruptHandler DosGetTickVector();
void DosSetTickVector(InterruptHandler handler);

// DOS time of day in whole seconds since midnight. Service point.
uint32_t DosTimeOfDaySeconds();
// Waits the given number of milliseconds of the program's clock.
void DelayMilliseconds(uint32_t ms);
// Lets pending interrupts (timer ticks, mouse events) run. Loops that read
// program state changed by interrupt handlers, such as TickCount, call it.
void ServicePoint();
